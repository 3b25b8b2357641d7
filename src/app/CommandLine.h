#pragma once
// The program's options. Read before anything else starts, so --help and --version answer
// on a machine without a display or a sound device.

#include "base/DayDate.h"

#include <cstdio>
#include <optional>
#include <string>

namespace dorobera {

struct CommandLine {
    bool play = true; // false: the answer has been printed, exit with exitCode
    int exitCode = 0; // 0 for --help and --version, 2 for an option not known
    bool silent = false;
    bool mute = false;     // --mute: start with the sound muted
    bool noRumble = false; // --no-rumble: the gamepad is never shaken
    int zoom = 0;          // --zoom N, 1 to 8; 0 when not given
    // Paths as the bytes the program was given, UTF-8 or not.
    std::string verifyReplay; // --verify-replay FILE: check the replay, no window
    std::string watchReplay;  // --replay FILE, or FILE alone: show the replay in the window
    bool scores = false;      // --scores: print the hall of fame, no window
    std::string exportReplay; // --export REPLAY OUT: write the replay as a video, no window
    std::string exportTo;     // OUT
    // --daily [YYYY-MM-DD]: the daily round, today's or (a date given) a past day's as
    // practice; with --scores, the daily table. The date is checked against today by
    // whoever knows the day (DailyDateRefusal).
    bool daily = false;
    std::optional<DayDate> dailyDate;
    // --check-share LINE FILE: whether FILE is the verified daily replay the line says.
    std::string shareLine;
    std::string shareReplay;
};

// --help and --version print to `out`; an unknown option or a stray argument prints one
// line to `err`. A single file named without an option is a replay to show, as a file
// manager opens one. With null streams nothing is printed and the outcome is the same: a
// reading that needs no application, whose texts are only wanted when there is something
// to say.
CommandLine ReadCommandLine(int argc, char** argv, std::FILE* out, std::FILE* err);

} // namespace dorobera
