/*
 * Turns 16-bit stereo samples into encoded packets in the muxer. Convert passes them through the
 * resampler into a queue in the encoder's own format, and EncodeWhole takes them out in
 * encoder-sized frames, so callers may add any number at a time. Finish must come last: it empties
 * the resampler, the queue and the encoder in that order, each feeding the next.
 */
#include "video/SoundTrack.h"

#include <algorithm>
#include <vector>

namespace dorobera {

namespace {

constexpr int kSoundBitRate = 128'000;
// An encoder that takes any frame length gets frames of this many samples.
constexpr int kFreeFrameSize = 1024;

// The given rate when the encoder takes it, else the least it takes above it, else its
// highest.
int RateFor(const AVCodec* codec, int wanted) {
    // No list means the encoder names no limits; a list ends with a 0. With 48000, 24000 and 16000
    // on offer, 44100 gives 48000, and so does 96000, as the highest.
    if (codec->supported_samplerates == nullptr) return wanted;
    int above = 0, highest = 0;
    for (const int* r = codec->supported_samplerates; *r != 0; ++r) {
        if (*r == wanted) return wanted;
        if (*r > wanted && (above == 0 || *r < above)) above = *r;
        highest = std::max(highest, *r);
    }
    return above != 0 ? above : highest;
}

} // namespace

SoundTrack::SoundTrack(const char* encoder, AVFormatContext* muxer, int sampleRate) {
    const AVCodec* codec = avcodec_find_encoder_by_name(encoder);
    codec_.reset(avcodec_alloc_context3(codec));
    if (!codec_) throw NoMemory();
    AVCodecContext* a = codec_.get();
    a->sample_rate = RateFor(codec, sampleRate);
    a->sample_fmt = codec->sample_fmts != nullptr ? codec->sample_fmts[0] : AV_SAMPLE_FMT_S16;
    av_channel_layout_default(&a->ch_layout, 2);
    a->bit_rate = kSoundBitRate;
    // One tick is one sample, so a frame's timestamp is the count of samples encoded before it.
    a->time_base = {1, a->sample_rate};
    // Containers with this flag keep the codec's headers in the file header, and the encoder has
    // to know that before it is opened.
    if (muxer->oformat->flags & AVFMT_GLOBALHEADER) a->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    Check(avcodec_open2(a, codec, nullptr), encoder);
    // An encoder with a fixed frame length sets frame_size while opening, so it is read only after
    // avcodec_open2.
    frameSize_ = (codec->capabilities & AV_CODEC_CAP_VARIABLE_FRAME_SIZE) || a->frame_size <= 0
                     ? kFreeFrameSize
                     : a->frame_size;

    stream_ = avformat_new_stream(muxer, nullptr);
    if (stream_ == nullptr) throw NoMemory();
    stream_->time_base = a->time_base;
    Check(avcodec_parameters_from_context(stream_->codecpar, a), encoder);

    AVChannelLayout stereo;
    av_channel_layout_default(&stereo, 2);
    Check(swr_alloc_set_opts2(&convert_, &a->ch_layout, a->sample_fmt, a->sample_rate, &stereo,
                              AV_SAMPLE_FMT_S16, sampleRate, 0, nullptr),
          "swresample");
    Check(swr_init(convert_), "swresample");
    // The queue grows when a write needs more, so this size is a starting point and not a limit.
    waiting_ = av_audio_fifo_alloc(a->sample_fmt, 2, frameSize_ * 4);
    if (waiting_ == nullptr) throw NoMemory();
    frame_.reset(av_frame_alloc());
    if (!frame_) throw NoMemory();
}

SoundTrack::~SoundTrack() {
    swr_free(&convert_);
    if (waiting_ != nullptr) av_audio_fifo_free(waiting_);
}

void SoundTrack::Convert(const std::int16_t* samples, int frames) {
    // An upper bound that includes samples the converter still holds from earlier calls.
    const int room = swr_get_out_samples(convert_, frames);
    if (room <= 0) return;
    std::uint8_t** planes = nullptr;
    Check(av_samples_alloc_array_and_samples(&planes, nullptr, 2, room, codec_->sample_fmt, 0),
          "swresample");
    const auto* in = reinterpret_cast<const std::uint8_t*>(samples);
    // Null input with 0 frames makes the converter give up the samples it has held back.
    const int made = swr_convert(convert_, planes, room, samples ? &in : nullptr, frames);
    const int kept =
        made > 0 ? av_audio_fifo_write(waiting_, reinterpret_cast<void**>(planes), made) : made;
    // The first pointer owns the block behind all planes and the second the array of pointers.
    // Both are freed before the Check, which may throw.
    av_freep(&planes[0]);
    av_freep(&planes);
    // When the conversion fails, kept repeats its code, so the smaller value is negative if either
    // step failed.
    Check(std::min(made, kept), "swresample");
}

void SoundTrack::EncodeWhole(AVFormatContext& muxer, const OutputFile& file, bool last) {
    AVCodecContext* a = codec_.get();
    const bool shortLast = (a->codec->capabilities & AV_CODEC_CAP_SMALL_LAST_FRAME) != 0;
    // Less than a frame stays queued for the next call, unless this is the last one.
    while (av_audio_fifo_size(waiting_) >= frameSize_ ||
           (last && av_audio_fifo_size(waiting_) > 0)) {
        const int take = std::min(frameSize_, av_audio_fifo_size(waiting_));
        AVFrame* f = frame_.get();
        // The encoder may still hold a reference to the previous samples, so each turn lets go of
        // them and gets a new buffer.
        av_frame_unref(f);
        // With frames of 960 and 300 samples left, an encoder that takes a short last frame gets
        // 300; any other gets 960, of which 660 are silence.
        f->nb_samples = take < frameSize_ && !shortLast ? frameSize_ : take;
        f->format = a->sample_fmt;
        f->sample_rate = a->sample_rate;
        Check(av_channel_layout_copy(&f->ch_layout, &a->ch_layout), "swresample");
        Check(av_frame_get_buffer(f, 0), "swresample");
        // A last frame the encoder must have whole is filled out with silence.
        av_samples_set_silence(f->extended_data, 0, f->nb_samples, 2, a->sample_fmt);
        av_audio_fifo_read(waiting_, reinterpret_cast<void**>(f->extended_data), take);
        f->pts = encoded_;
        // Counts the silence too, so timestamps match what the encoder was given.
        encoded_ += f->nb_samples;
        Check(avcodec_send_frame(a, f), a->codec->name);
        WritePackets(a, stream_, &muxer, file);
    }
}

void SoundTrack::Add(const std::int16_t* samples, int frames, AVFormatContext& muxer,
                     const OutputFile& file) {
    Convert(samples, frames);
    EncodeWhole(muxer, file, false);
}

void SoundTrack::Finish(AVFormatContext& muxer, const OutputFile& file) {
    Convert(nullptr, 0);
    EncodeWhole(muxer, file, true);
    // A null frame tells the encoder that no more will come, so it releases the packets it was
    // holding; it takes no frames after this.
    Check(avcodec_send_frame(codec_.get(), nullptr), codec_->codec->name);
    WritePackets(codec_.get(), stream_, &muxer, file);
}

} // namespace dorobera
