#pragma once
// A video file made with FFmpeg's libraries: pictures of one size at a fixed rate, and,
// for a format with a sound track, 16-bit stereo sound beside them. The bytes go to a
// file descriptor the caller opened, never to a name FFmpeg would read as a protocol.

#include "video/OutputFile.h"
#include "video/Palette.h"
#include "video/VideoFormats.h"

#include <cstdint>
#include <memory>

namespace dorobera {

struct VideoShape {
    int width = 0;
    int height = 0;
    int framesPerSecond = 0;
    int sampleRate = 0; // of the sound given to AddSound
};

// Why the format cannot be written by the FFmpeg this program runs with, empty when it
// can: an encoder it was built without.
Message MissingEncoder(const VideoFormat& format);

class VideoWriter {
  public:
    // `palette` is the round's, for a format with one (it is kept by reference). Throws
    // VideoError when an encoder is missing or refuses the shape.
    VideoWriter(const VideoFormat& format, OutputFile& file, const VideoShape& shape,
                Palette* palette);
    ~VideoWriter();
    VideoWriter(const VideoWriter&) = delete;
    VideoWriter& operator=(const VideoWriter&) = delete;

    bool HasSound() const;
    // The next picture, width x height RGB bytes, rows `stride` bytes apart.
    void AddPicture(const std::uint8_t* rgb, int stride);
    // The next `frames` stereo frames, interleaved; ignored without a sound track.
    void AddSound(const std::int16_t* samples, int frames);
    // Drains the encoders and ends the file; the caller then commits it. Throws
    // VideoError.
    void Finish();

  private:
    struct Parts;
    std::unique_ptr<Parts> parts_;
};

} // namespace dorobera
