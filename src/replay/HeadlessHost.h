#pragma once
// The world outside the game for a round played again with nobody watching: no sound
// (or only the cues, given to a sink of the caller's), no window, and a clock that stands still,
// since the recorded events already say when each tick and second fell.

#include "base/Host.h"
#include "base/Random.h"

#include <string>
#include <vector>

namespace dorobera {

class HeadlessHost : private Clock, private CueSink, private Dialogs, private WindowControl {
  public:
    HeadlessHost() = default;
    // The round's cues go to `sound` instead of nowhere.
    explicit HeadlessHost(CueSink& sound) : sound_(sound) {}
    HeadlessHost(const HeadlessHost&) = delete;
    HeadlessHost& operator=(const HeadlessHost&) = delete;

    LcgRandom rng;
    std::vector<Message> errors; // what the game would have shown in its error box

  private:
    CueSink& sound_ = *this;

  public:
    Host host{*this, rng, sound_, *this, *this};

  private:
    double Now() override { return 1.0; }
    void PlaySound(SoundCue) override {}
    void ShowError(const Message& message) override { errors.push_back(message); }
    bool AskYesNo(const std::string&) override { return false; }
    void SetCaption(const std::string&) override {}
    void SetTitleTimerEnabled(bool) override {}
    void RoundOver() override {}
};

} // namespace dorobera
