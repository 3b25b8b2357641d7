#pragma once
// The real program run to export a replay, and what FFmpeg's own tools read back from
// the file it wrote: the streams (ffprobe), chosen pictures and the sound as raw bytes.

#include <QImage>
#include <QJsonObject>

#include <cstdint>
#include <string>
#include <vector>

namespace dorobera::test {

struct ProgramRun {
    int status = -1; // the exit code, or 128 + the signal that ended it
    std::string err; // its standard error
};

// Runs argv[0] (a path, or a name looked up on PATH) with `env` added ("NAME=value"),
// its standard output to `out` when given, and waits for it.
ProgramRun RunProgram(const std::vector<std::string>& argv,
                      const std::vector<std::string>& env = {},
                      const std::string& out = "/dev/null");

// The built game exporting `replay` to `video`, with `extra` arguments before them and
// `prefix` before the program (a command that runs it).
ProgramRun Export(const std::string& replay, const std::string& video,
                  const std::vector<std::string>& extra = {},
                  const std::vector<std::string>& prefix = {});

// ffprobe's JSON of the file's streams and format, the video's frames counted.
QJsonObject Probe(const std::string& video);
// The codec names of the streams, video first.
std::vector<std::string> Codecs(const QJsonObject& probe);

// The pictures numbered `frames` (from 0), decoded to RGB of `width` x `height`.
std::vector<QImage> DecodePictures(const std::string& video, const std::vector<int>& frames,
                                   int width, int height);
// The sound track decoded to 16-bit mono at `rate`.
std::vector<std::int16_t> DecodeSound(const std::string& video, int rate);

// The peak signal-to-noise ratio of `b` against `a`, in dB; infinite when equal.
double Psnr(const QImage& a, const QImage& b);

} // namespace dorobera::test
