#pragma once
// The sound track of a video: 16-bit stereo at the game's rate, converted to what the
// encoder takes (its sample format and a rate it supports) and encoded a whole encoder
// frame at a time.

#include "video/AvHandles.h"

#include <cstdint>

extern "C" {
#include <libavutil/audio_fifo.h>
#include <libswresample/swresample.h>
}

namespace dorobera {

class SoundTrack {
  public:
    // Adds the track's stream to `muxer`, before its header is written.
    SoundTrack(const char* encoder, AVFormatContext* muxer, int sampleRate);
    ~SoundTrack();
    SoundTrack(const SoundTrack&) = delete;
    SoundTrack& operator=(const SoundTrack&) = delete;

    void Add(const std::int16_t* samples, int frames, AVFormatContext& muxer,
             const OutputFile& file);
    // What the converter still holds, then the encoder's last packets.
    void Finish(AVFormatContext& muxer, const OutputFile& file);

  private:
    void Convert(const std::int16_t* samples, int frames);
    void EncodeWhole(AVFormatContext& muxer, const OutputFile& file, bool last);

    CodecHandle codec_;
    AVStream* stream_ = nullptr;
    SwrContext* convert_ = nullptr;
    AVAudioFifo* waiting_ = nullptr;
    FrameHandle frame_;
    int frameSize_ = 0;
    std::int64_t encoded_ = 0; // samples at the encoder's rate
};

} // namespace dorobera
