#pragma once
// The few things the game logic needs from the outside world. The window supplies
// the real ones; tests supply a clock they set, scripted random numbers, a cue
// recorder and message boxes that answer by themselves.

#include "base/Assets.h"
#include "base/Message.h"

#include <string>

namespace dorobera {

// Wall-clock time as a count of days: 50 ms is 1/1 728 000. The game compares instants
// strictly and adds fixed intervals to them; nothing else.
class Clock {
  public:
    virtual ~Clock() = default;
    virtual double Now() = 0;
};

constexpr double kMillisecond = 1.0 / 86'400'000.0;
constexpr double kTickInterval = 50 * kMillisecond;
constexpr double kSecond = 1000 * kMillisecond;
// The window's game timer turns every 60 ms, each turn one game-timer event that runs a
// tick when one is due: at most one a turn.
constexpr int kGameTimerMilliseconds = 60;

// The one pseudo-random generator of the game.
class RandomSource {
  public:
    virtual ~RandomSource() = default;
    virtual int Random(int n) = 0; // 0..n-1
};

// PlaySound0 .. PlaySound5: play a cue, its file of dat/ on its channel. Never throws.
class CueSink {
  public:
    virtual ~CueSink() = default;
    virtual void PlaySound(SoundCue cue) = 0;
};

// Modal boxes. Texts are UTF-8; an error is shown in the player's language, the question
// as it stands.
class Dialogs {
  public:
    virtual ~Dialogs() = default;
    virtual void ShowError(const Message& message) = 0;
    virtual bool AskYesNo(const std::string& question) = 0; // true = Yes
};

// What the game changes on the window itself.
class WindowControl {
  public:
    virtual ~WindowControl() = default;
    virtual void SetCaption(const std::string& caption) = 0;
    virtual void SetTitleTimerEnabled(bool enabled) = 0;
    // The round-end screen is on the field: the window puts the round's records on disk
    // now, so a crash or a lost display later cannot take the round with it.
    virtual void RoundOver() = 0;
};

struct Host {
    Clock& clock;
    RandomSource& rng;
    CueSink& sound;
    Dialogs& dialogs;
    WindowControl& window;
};

} // namespace dorobera
