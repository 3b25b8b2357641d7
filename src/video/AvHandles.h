#pragma once
// FFmpeg's objects held by unique_ptr, and its error codes turned into the game's
// errors.

#include "video/OutputFile.h"

#include <memory>
#include <string>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
}

namespace dorobera {

struct FreeFormat {
    void operator()(AVFormatContext* f) const;
};
struct FreeCodec {
    void operator()(AVCodecContext* c) const { avcodec_free_context(&c); }
};
struct FreeFrame {
    void operator()(AVFrame* f) const { av_frame_free(&f); }
};
struct FreePacket {
    void operator()(AVPacket* p) const { av_packet_free(&p); }
};
using FormatHandle = std::unique_ptr<AVFormatContext, FreeFormat>;
using CodecHandle = std::unique_ptr<AVCodecContext, FreeCodec>;
using FrameHandle = std::unique_ptr<AVFrame, FreeFrame>;
using PacketHandle = std::unique_ptr<AVPacket, FreePacket>;

VideoError NoMemory();
// Throws VideoError naming `what` (an encoder or a muxer) for a negative FFmpeg code.
void Check(int code, const char* what);
// The same for a write to `file`: a write the system refused is said as such.
void CheckWrite(int code, const OutputFile& file);

// Every packet `codec` has ready, into `stream` of `muxer`.
void WritePackets(AVCodecContext* codec, AVStream* stream, AVFormatContext* muxer,
                  const OutputFile& file);

} // namespace dorobera
