#pragma once
// Stand-ins for the world outside the game: a clock the test sets, random numbers
// the test scripts, a recorder of sound cues, message boxes that answer themselves and
// a window that notes what the game asks of it.

#include "base/Assets.h"
#include "base/Host.h"
#include "base/Random.h"

#include <cstdint>
#include <deque>
#include <string>
#include <utility>
#include <vector>

namespace dorobera::test {

class FakeClock : public Clock {
  public:
    double now = 1.0; // a day after the epoch: later than the zero deadlines
    double Now() override { return now; }
    void AdvanceMs(double ms) { now += ms * kMillisecond; }
};

// Answers scripted numbers first (each must be below n), then a fixed fallback.
class ScriptedRandom : public RandomSource {
  public:
    std::deque<int> script;
    int fallback = 1;       // not 0: no car spawns, droppings do not speed up
    std::vector<int> asked; // every n asked for, in order
    int Random(int n) override {
        asked.push_back(n);
        if (script.empty()) return fallback % n;
        const int v = script.front();
        script.pop_front();
        return v;
    }
    void Push(std::initializer_list<int> values) { script.insert(script.end(), values); }
};

struct Cue {
    int channel;
    std::string name;
    Cue(int c, std::string n) : channel(c), name(std::move(n)) {}
    // A cue the game names, as the recorder hears it.
    Cue(const SoundCue& c) : Cue(c.channel, c.file) {}
    bool operator==(const Cue&) const = default;
};

class CueRecorder : public CueSink {
  public:
    std::vector<Cue> cues;
    void PlaySound(SoundCue cue) override { cues.push_back(cue); }
};

class FakeDialogs : public Dialogs {
  public:
    std::vector<std::string> errors;
    std::vector<std::string> questions;
    bool answer = false;
    void ShowError(const Message& m) override { errors.push_back(m.English()); }
    bool AskYesNo(const std::string& q) override {
        questions.push_back(q);
        return answer;
    }
};

class FakeWindow : public WindowControl {
  public:
    std::string caption;
    bool titleTimer = true;
    int roundsOver = 0;
    void SetCaption(const std::string& c) override { caption = c; }
    void SetTitleTimerEnabled(bool e) override { titleTimer = e; }
    void RoundOver() override { ++roundsOver; }
};

// All of the above behind one Host, with the random source the test needs: numbers it
// scripts (FakeHost), or the game's own generator (LiveHost) where the play, its random
// angles and puffs included, must look like play.
template <class Generator> struct HostWith {
    HostWith() = default;
    explicit HostWith(std::uint32_t seed) : rng(seed) {}
    HostWith(const HostWith&) = delete; // `host` refers to the members
    HostWith& operator=(const HostWith&) = delete;

    FakeClock clock;
    Generator rng;
    CueRecorder sound;
    FakeDialogs dialogs;
    FakeWindow window;
    Host host{clock, rng, sound, dialogs, window};
};

using FakeHost = HostWith<ScriptedRandom>;
using LiveHost = HostWith<LcgRandom>;

} // namespace dorobera::test
