/*
 * Encodes RGB pictures and optional stereo sound and muxes them into an OutputFile. The
 * constructor connects the muxer to the file, opens the video stream and then the sound stream,
 * and writes the header last, since the streams must exist by then. AddPicture turns each picture
 * into palette indexes or YUV before encoding it, and Finish drains both encoders before the
 * trailer. The muxer's output comes back through WritePacket, which leaves the system's error in
 * the OutputFile for CheckWrite to report.
 */
#include "video/VideoWriter.h"

#include "video/AvHandles.h"
#include "video/SoundTrack.h"

#include <cerrno>
#include <cstring>
#include <unistd.h>

extern "C" {
#include <libavutil/imgutils.h>
#include <libavutil/opt.h>
#include <libswscale/swscale.h>
}

namespace dorobera {

namespace {

constexpr int kIoBufferBytes = 1 << 16;
// A keyframe every few seconds, so a player seeks without decoding far.
constexpr int kKeyframeSeconds = 4;

#if LIBAVFORMAT_VERSION_MAJOR >= 61
using WrittenBytes = const std::uint8_t*;
#else
using WrittenBytes = std::uint8_t*;
#endif

// One write may take fewer bytes than asked, so the loop goes on from where it stopped, and a call
// interrupted by a signal is tried again. The errno is noted in the file so that the message can
// give the system's reason.
int WritePacket(void* opaque, WrittenBytes bytes, int size) {
    auto& file = *static_cast<OutputFile*>(opaque);
    for (int done = 0; done < size;) {
        const ssize_t n = ::write(file.Fd(), bytes + done, std::size_t(size - done));
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            file.NoteWriteFailure(errno);
            return AVERROR(errno);
        }
        done += int(n);
    }
    return size;
}

std::int64_t SeekFile(void* opaque, std::int64_t offset, int whence) {
    auto& file = *static_cast<OutputFile*>(opaque);
    // Here FFmpeg asks for the file's size and not for a move, so the position is put back;
    // otherwise the next write would land at the end.
    if (whence & AVSEEK_SIZE) {
        const off_t here = ::lseek(file.Fd(), 0, SEEK_CUR);
        const off_t end = ::lseek(file.Fd(), 0, SEEK_END);
        ::lseek(file.Fd(), here, SEEK_SET);
        return end;
    }
    // AVSEEK_FORCE is FFmpeg's own flag, which lseek does not know, so it is masked out.
    const off_t at = ::lseek(file.Fd(), offset, whence & ~AVSEEK_FORCE);
    return at < 0 ? AVERROR(errno) : at;
}

void SetOption(AVCodecContext* ctx, const char* name, const char* value) {
    av_opt_set(ctx->priv_data, name, value, 0); // an option this build lacks is no failure
}

} // namespace

Message MissingEncoder(const VideoFormat& format) {
    for (const char* name : {format.videoEncoder, format.audioEncoder}) {
        if (name != nullptr && avcodec_find_encoder_by_name(name) == nullptr)
            return Message(QT_TRANSLATE_NOOP("Message", "This system's FFmpeg has no %1 encoder, "
                                                        "which a %2 video needs"),
                           std::string(name), std::string(format.name));
    }
    return {};
}

// The state behind VideoWriter. The file, format and palette belong to the caller and must outlive
// it. Members are destroyed in reverse order, so the sound and video encoders go before the muxer
// that owns their streams.
struct VideoWriter::Parts {
    OutputFile& file;
    const VideoFormat& format;
    VideoShape shape;
    Palette* palette;
    FormatHandle muxer;
    CodecHandle video;
    AVStream* videoStream = nullptr;
    std::unique_ptr<SoundTrack> sound;
    FrameHandle picture;
    SwsContext* toYuv = nullptr;
    // Pictures sent so far, which is also the next picture's timestamp.
    std::int64_t pictures = 0;
    bool headerWritten = false;
    bool finished = false;

    Parts(const VideoFormat& f, OutputFile& out, const VideoShape& s, Palette* p)
        : file(out), format(f), shape(s), palette(p) {}
    ~Parts() { sws_freeContext(toYuv); }

    void OpenVideo();
    void Encode(AVFrame* frame);
};

// Opens the encoder, adds its stream and prepares the one frame that all pictures are drawn into.
// It needs the muxer in place and has to run before the header is written.
void VideoWriter::Parts::OpenVideo() {
    const AVCodec* codec = avcodec_find_encoder_by_name(format.videoEncoder);
    video.reset(avcodec_alloc_context3(codec));
    AVCodecContext* v = video.get();
    v->width = shape.width;
    v->height = shape.height;
    // One tick is one picture, so timestamps simply count 0, 1, 2.
    v->time_base = {1, shape.framesPerSecond};
    v->framerate = {shape.framesPerSecond, 1};
    // At 30 pictures a second this is a keyframe at least every 120 pictures.
    v->gop_size = shape.framesPerSecond * kKeyframeSeconds;
    v->pix_fmt = format.palette ? AV_PIX_FMT_PAL8 : AV_PIX_FMT_YUV420P;
    // Labels the stream with the BT.601 matrix and limited range, which swscale uses by default
    // when it turns RGB into YUV. With other labels a player would show shifted colours.
    v->colorspace = AVCOL_SPC_BT470BG;
    v->color_range = AVCOL_RANGE_MPEG;
    v->thread_count = 2;
    if (std::strcmp(format.videoEncoder, "libvpx-vp9") == 0) {
        // Constant quality, as fast as the encoder goes: the pictures are flat colours.
        v->bit_rate = 0;
        SetOption(v, "deadline", "realtime");
        SetOption(v, "cpu-used", "8");
        SetOption(v, "crf", "12");
        SetOption(v, "row-mt", "1");
    } else if (std::strcmp(format.videoEncoder, "libx264") == 0) {
        SetOption(v, "preset", "veryfast");
        SetOption(v, "crf", "16");
    }
    if (muxer->oformat->flags & AVFMT_GLOBALHEADER) v->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    Check(avcodec_open2(v, codec, nullptr), format.videoEncoder);
    videoStream = avformat_new_stream(muxer.get(), nullptr);
    if (videoStream == nullptr) throw NoMemory();
    videoStream->time_base = v->time_base;
    videoStream->avg_frame_rate = v->framerate;
    // Done after the encoder is opened, since opening fills in the headers that the stream has to
    // carry.
    Check(avcodec_parameters_from_context(videoStream->codecpar, v), format.videoEncoder);

    picture.reset(av_frame_alloc());
    if (!picture) throw NoMemory();
    picture->format = v->pix_fmt;
    picture->width = v->width;
    picture->height = v->height;
    Check(av_frame_get_buffer(picture.get(), 0), format.videoEncoder);
    if (!format.palette) {
        // Both sizes are the same, so this changes the pixel format and does not resize.
        toYuv = sws_getContext(v->width, v->height, AV_PIX_FMT_RGB24, v->width, v->height,
                               AV_PIX_FMT_YUV420P, SWS_POINT, nullptr, nullptr, nullptr);
        if (toYuv == nullptr) throw NoMemory();
    }
}

void VideoWriter::Parts::Encode(AVFrame* frame) {
    Check(avcodec_send_frame(video.get(), frame), format.videoEncoder);
    WritePackets(video.get(), videoStream, muxer.get(), file);
}

VideoWriter::VideoWriter(const VideoFormat& format, OutputFile& file, const VideoShape& shape,
                         Palette* palette)
    : parts_(std::make_unique<Parts>(format, file, shape, palette)) {
    if (Message missing = MissingEncoder(format); !missing.Empty()) throw VideoError(missing);
    // This level is global to the process, so it affects other users of FFmpeg's log as well.
    av_log_set_level(AV_LOG_ERROR); // the encoders' notes are no news to a player
    AVFormatContext* muxer = nullptr;
    Check(avformat_alloc_output_context2(&muxer, nullptr, format.container, nullptr),
          format.container);
    // Owned from here on, so a throw further down frees the muxer.
    parts_->muxer.reset(muxer);
    auto* buffer = static_cast<std::uint8_t*>(av_malloc(kIoBufferBytes));
    if (buffer == nullptr) throw NoMemory();
    // The 1 opens the context for writing, so there is no read callback. The address of the file
    // is what WritePacket and SeekFile receive as opaque.
    muxer->pb =
        avio_alloc_context(buffer, kIoBufferBytes, 1, &file, nullptr, WritePacket, SeekFile);
    // Without a context nothing owns the buffer yet, so it is freed by hand. Once the context
    // exists, FreeFormat frees both.
    if (muxer->pb == nullptr) {
        av_free(buffer);
        throw NoMemory();
    }
    // Tells FFmpeg that the I/O context is the caller's, so it does not close it.
    muxer->flags |= AVFMT_FLAG_CUSTOM_IO;
    parts_->OpenVideo();
    if (format.audioEncoder != nullptr)
        parts_->sound = std::make_unique<SoundTrack>(format.audioEncoder, muxer, shape.sampleRate);
    CheckWrite(avformat_write_header(muxer, nullptr), file);
    parts_->headerWritten = true;
}

// Some muxers (GIF's) let go of what they hold only in their trailer: a video left
// unfinished is ended too, into the temporary file that is thrown away with it.
VideoWriter::~VideoWriter() {
    // A trailer is allowed only after a header that succeeded. Its result is dropped, because a
    // destructor must not throw.
    if (parts_->headerWritten && !parts_->finished) av_write_trailer(parts_->muxer.get());
}

bool VideoWriter::HasSound() const {
    return parts_->sound != nullptr;
}

void VideoWriter::AddPicture(const std::uint8_t* rgb, int stride) {
    Parts& p = *parts_;
    AVFrame* f = p.picture.get();
    // The encoder may still hold the last picture's buffer. This gives the frame a buffer of its
    // own in that case, so drawing does not change a picture still being encoded.
    Check(av_frame_make_writable(f), p.format.videoEncoder);
    if (p.format.palette) {
        // A PAL8 frame keeps its indexes in data[0] and a table of 256 ARGB colours in data[1].
        // Entries past the palette's end become opaque black.
        auto* colours = reinterpret_cast<std::uint32_t*>(f->data[1]);
        const std::vector<std::uint32_t>& palette = p.palette->Colours();
        for (int i = 0; i < kPaletteSize; ++i)
            colours[i] =
                0xFF000000u | (std::size_t(i) < palette.size() ? palette[std::size_t(i)] : 0);
        for (int y = 0; y < p.shape.height; ++y) {
            // Rows in the source and the frame may be padded differently, so each side steps by
            // its own row length.
            const std::uint8_t* from = rgb + std::ptrdiff_t(y) * stride;
            std::uint8_t* to = f->data[0] + std::ptrdiff_t(y) * f->linesize[0];
            for (int x = 0; x < p.shape.width; ++x, from += 3)
                to[x] = p.palette->IndexOf(std::uint32_t(from[0]) << 16 |
                                           std::uint32_t(from[1]) << 8 | from[2]);
        }
    } else {
        const std::uint8_t* planes[] = {rgb};
        const int strides[] = {stride};
        sws_scale(p.toYuv, planes, strides, 0, p.shape.height, f->data, f->linesize);
    }
    f->pts = p.pictures++;
    p.Encode(f);
}

void VideoWriter::AddSound(const std::int16_t* samples, int frames) {
    if (parts_->sound) parts_->sound->Add(samples, frames, *parts_->muxer, parts_->file);
}

void VideoWriter::Finish() {
    Parts& p = *parts_;
    // A null picture drains the video encoder. Its last packets, and the sound's, have to reach
    // the muxer before the trailer ends the file, so no picture or sound can be added afterwards.
    p.Encode(nullptr);
    if (p.sound) p.sound->Finish(*p.muxer, p.file);
    p.finished = true; // a trailer that fails is not written again
    CheckWrite(av_write_trailer(p.muxer.get()), p.file);
    // The trailer's last bytes may still sit in the I/O buffer. Flushing them here brings out a
    // late write error before the caller commits the file.
    avio_flush(p.muxer->pb);
    CheckWrite(p.muxer->pb->error, p.file);
}

} // namespace dorobera
