#pragma once
// A kept round written as a video file: `dorobera --export REPLAY OUT` and the records
// window's Export... The suffix of OUT names the format (video/VideoFormats.h). The
// video keeps the round's own time, 60 ms for each turn of the game timer: 20 pictures
// a second, each the field as the last turn that had come by then left it, each field
// pixel a zoom x zoom square; the sound mixed as the game mixes it, each cue from its
// turn's instant; then the round-end screen held. The file appears under its name
// only once complete; a failure or a stop leaves whatever was there before.

#include "base/Errors.h"
#include "base/Host.h"
#include "replay/ReplayFile.h"

#include <cstdio>
#include <functional>
#include <string>

namespace dorobera {

// How long the round-end screen stays at the end of a video.
constexpr int kExportHoldSeconds = 2;
// The pictures of a video a second: the round's own tick rate.
constexpr int kExportFramesPerSecond = int(kSecond / kTickInterval + 0.5);
// The zoom of a video when none is asked for.
constexpr int kExportZoom = 2;

// An export stopped by its caller before it was complete.
class ExportStopped : public GameError {
  public:
    ExportStopped();
};

// Told after each picture written: how many so far, of how many. Returns false to stop.
using ExportProgress = std::function<bool(int done, int total)>;

// Writes the video. Throws GameError saying what failed (the replay, the file, an
// encoder), ExportStopped when `progress` said stop; nothing is left at `out` then
// but what was there before.
void ExportReplay(const Replay& replay, const std::string& dataDir, const std::string& out,
                  int zoom, const ExportProgress& progress = {});

// Reads the replay file and writes the video, telling the progress on `err`: in place
// when it is a terminal, a line every tenth of the way when not. Ends early, leaving no
// file, on SIGINT, SIGTERM or SIGHUP. Returns the exit status: 0 only when the file is
// complete.
int ExportReplayCommand(const std::string& replayPath, const std::string& out,
                        const std::string& dataDir, int zoom, std::FILE* err);

} // namespace dorobera
