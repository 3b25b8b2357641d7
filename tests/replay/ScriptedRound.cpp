#include "ScriptedRound.h"

#include "app/StartUp.h"
#include "drawing/Game.h"
#include "play/Session.h"
#include "replay/ReplayDrive.h"
#include "replay/RoundRecorder.h"
#include "support/FakeHost.h"

#include <stdexcept>

namespace dorobera::test {

namespace {

constexpr int kMostEvents = 5000; // a round takes about 1 050 events of 60 ms

// The timer's 60 ms, with now and then an event that comes early (no tick due) or late
// (one tick all the same). Every 200 events the timer stalls for over a second; the 17th
// event after that comes 45 ms after a tick, just past the next second's deadline: a
// second counted without a tick.
double UsualInterval(int event) {
    const int phase = event % 200;
    if (phase == 0) return 1100;
    if (phase == 17) return 45;
    if (phase < 17) return 60;
    if (event % 23 == 22) return 20;
    if (event % 37 == 36) return 190;
    return 60;
}

int LiveDrops(const Game& g) {
    int n = 0;
    for (const TActor& d : g.Drops)
        n += d.Age >= 1;
    return n;
}

} // namespace

void Drop(RoundScript& script, int at, int hold, int button) {
    script.inputs.emplace(at, std::uint8_t(kPressButton + button));
    script.inputs.emplace(at + hold, std::uint8_t(kReleaseButton + button));
}

PlayedRound PlayScriptedRound(const RoundScript& script, const std::string& dataDir) {
    LiveHost live;
    Game g(live.host);
    g.DataDir = dataDir;
    LoadSprites(g);
    g.Stopped = true;
    g.FrameCount = script.frameCountAtStart;
    live.rng.Seed(script.seed);

    Session session(g);
    RoundRecorder recorder;
    session.RecordRounds(live.rng, recorder);
    session.PlayDay(script.day);
    session.Start();
    PlayedRound played;
    const auto interval = script.interval ? script.interval : UsualInterval;
    for (int event = 0; !g.Stopped; ++event) {
        if (event == kMostEvents) throw std::runtime_error("the round does not end");
        const auto [first, last] = script.inputs.equal_range(event);
        for (auto it = first; it != last; ++it) {
            if (IsTimerEvent(it->second)) throw std::invalid_argument("not an input code");
            ApplyCode(session, it->second);
        }
        live.clock.AdvanceMs(interval(event));
        const int frame = g.FrameCount;
        session.GameTimer();
        if (g.FrameCount == frame) continue;
        for (const TActor& d : g.Drops)
            played.droppings += d.Age == 2; // dropped in this tick
        played.mostLiveDrops = std::max(played.mostLiveDrops, LiveDrops(g));
    }
    played.replay = recorder.Finish(g);
    return played;
}

RoundScript GoldenScript(const std::string& name) {
    RoundScript s;
    if (name == "quiet") {
        s.seed = 20240611;
    } else if (name == "pierce") {
        // Full charges held over the busy road: the largest dropping pierces car after car.
        s.seed = 7;
        for (int at = 40; at < 900; at += 200)
            Drop(s, at, 160);
    } else if (name == "gas") {
        s.seed = 424242;
        s.inputs.emplace(150, std::uint8_t(kPressButton + 1));
        s.inputs.emplace(152, std::uint8_t(kReleaseButton + 1));
        s.inputs.emplace(400, std::uint8_t(kPressButton + 1)); // no gas left: nothing
        for (int at = 140; at < 1000; at += 30)
            Drop(s, at, 20, at % 60 == 20 ? 2 : 0);
    } else if (name == "restart") {
        s.seed = 99;
        s.frameCountAtStart = 0;
        for (int at = 20; at < 1200; at += 45)
            Drop(s, at, 35);
        s.inputs.emplace(333, kStartPressed);
    } else if (name == "busy") {
        // The quickest droppings there are, one every seven events: the pool's cursor
        // goes round more than once.
        s.seed = 31337;
        for (int at = 3; at < 1100; at += 7)
            Drop(s, at, 6);
    } else {
        throw std::invalid_argument("no golden round called " + name);
    }
    return s;
}

} // namespace dorobera::test
