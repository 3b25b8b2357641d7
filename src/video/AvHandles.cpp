/*
 * Joins FFmpeg's objects and return codes to the game's error handling. Negative codes become
 * VideoError, and a failed write noted in the output file is reported ahead of the FFmpeg code.
 * WritePackets runs after a frame is sent to an encoder: it drains the packets that are ready and
 * hands each one to the muxer.
 */
#include "video/AvHandles.h"

#include <cstring>

namespace dorobera {

void FreeFormat::operator()(AVFormatContext* f) const {
    // avformat_free_context does not free a custom I/O context or its buffer, so both go first,
    // while f->pb can still be reached.
    if (f->pb != nullptr) {
        av_freep(&f->pb->buffer);
        avio_context_free(&f->pb);
    }
    avformat_free_context(f);
}

VideoError NoMemory() {
    return VideoError(QT_TRANSLATE_NOOP("Message", "Out of memory while making the video"));
}

void Check(int code, const char* what) {
    if (code >= 0) return;
    char words[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(code, words, sizeof words);
    throw VideoError(QT_TRANSLATE_NOOP("Message", "FFmpeg's %1 failed: %2"), std::string(what),
                     std::string(words));
}

void CheckWrite(int code, const OutputFile& file) {
    if (code >= 0 && file.WriteFailure() == 0) return;
    if (file.WriteFailure() != 0)
        throw VideoError(QT_TRANSLATE_NOOP("Message", "Cannot write %1: %2"), file.Path(),
                         Message::Verbatim(std::strerror(file.WriteFailure())));
    Check(code, "muxer");
}

void WritePackets(AVCodecContext* codec, AVStream* stream, AVFormatContext* muxer,
                  const OutputFile& file) {
    PacketHandle packet(av_packet_alloc());
    if (!packet) throw NoMemory();
    for (;;) {
        const int got = avcodec_receive_packet(codec, packet.get());
        if (got == AVERROR(EAGAIN) || got == AVERROR_EOF) return;
        Check(got, codec->codec->name);
        // One tick of the video codec's time base is one picture. This must be set before the
        // rescale: at 30 pictures a second, 1 becomes 33 in a stream that counts milliseconds.
        if (packet->duration == 0 && codec->codec_type == AVMEDIA_TYPE_VIDEO) packet->duration = 1;
        av_packet_rescale_ts(packet.get(), codec->time_base, stream->time_base);
        packet->stream_index = stream->index;
        // The muxer takes over the packet's reference and leaves the packet blank, so the next
        // turn can reuse it.
        CheckWrite(av_interleaved_write_frame(muxer, packet.get()), file);
    }
}

} // namespace dorobera
