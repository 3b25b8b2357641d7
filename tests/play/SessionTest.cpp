// The play session: what it tells whoever records the round, and its pause: a round
// paused in the middle, with a button let go while it stood, is event for event the round
// played without the pause, so its replay verifies.

#include "play/Session.h"

#include "replay/ReplayDrive.h"
#include "replay/ReplayVerdict.h"
#include "replay/RoundRecorder.h"

#include "app/StartUp.h"
#include "drawing/Game.h"
#include "support/FakeHost.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace dorobera {
namespace {

// Writes down each thing the session tells it, one line each.
class LoggingRecorder final : public SessionRecorder {
  public:
    std::vector<std::string> log;

    void Begin(const GameState&, std::uint32_t seed) override {
        recording_ = true;
        log.push_back("begin " + std::to_string(seed));
    }
    void OfDay(DayDate day) override { log.push_back("day " + FormatDayDate(day)); }
    void KeepGoingThroughStart() override { log.push_back("start"); }
    void Pressed(MouseButton button) override { log.push_back("press " + Name(button)); }
    void Released(MouseButton button) override { log.push_back("let go " + Name(button)); }
    void Heard(TimerEvent event) override {
        log.push_back(std::string("event") + (event.tick ? " tick" : "") +
                      (event.second ? " second" : ""));
    }
    bool Recording() const override { return recording_; }

  private:
    static std::string Name(MouseButton button) {
        return button == MouseButton::Left    ? "left"
               : button == MouseButton::Right ? "right"
                                              : "middle";
    }
    bool recording_ = false;
};

TEST(SessionRecording, TheRecorderHearsWhatTheRoundHearsInItsOrder) {
    test::LiveHost live(99);
    Game g(live.host);
    g.DataDir = DOROBERA_BUILD_DIR;
    LoadSprites(g);
    g.Stopped = true;
    Session session(g);
    LoggingRecorder recorder;
    session.RecordRounds(live.rng, recorder);

    const std::string firstSeed = std::to_string(live.rng.SeedValue());
    session.Start(Session::Restart::KeepRecording); // nothing to keep going: a new one
    session.Press(MouseButton::Left);
    live.clock.AdvanceMs(60);
    session.GameTimer();
    ASSERT_TRUE(session.Pause());
    session.Press(MouseButton::Right); // pressed and let go within the pause: never heard
    session.Release(MouseButton::Right);
    session.Release(MouseButton::Left); // heard at the resume
    live.clock.AdvanceMs(60);
    session.GameTimer();
    session.Resume();
    session.Start(Session::Restart::KeepRecording);
    const std::string secondSeed = std::to_string(live.rng.SeedValue());
    session.Start();

    EXPECT_EQ(recorder.log,
              (std::vector<std::string>{"begin " + firstSeed, "press left", "event tick second",
                                        "let go left", "start", "begin " + secondSeed}));
    EXPECT_NE(firstSeed, secondSeed) << "the round drew no numbers: the seeds prove nothing";
}

constexpr int kPressAt = 30, kLetGoAt = 70;

struct Pause {
    int at;    // the game-timer event it comes before
    double ms; // how long it stands
};

// A whole round at the timer's 60 ms, with one charge held from kPressAt to kLetGoAt;
// a pause at kLetGoAt takes the let-go in, and gives it to the game at the resume.
Replay PlayRound(std::optional<Pause> pause) {
    test::LiveHost live(4242);
    Game g(live.host);
    g.DataDir = DOROBERA_BUILD_DIR;
    LoadSprites(g);
    g.Stopped = true;
    g.FrameCount = 601;
    Session session(g);
    RoundRecorder recorder;
    session.RecordRounds(live.rng, recorder);
    session.Start();
    for (int event = 0; !g.Stopped; ++event) {
        if (event == kPressAt) session.Press(MouseButton::Left);
        if (pause && event == pause->at) {
            EXPECT_TRUE(session.Pause());
            const int frame = g.FrameCount, seconds = g.Seconds;
            session.Release(MouseButton::Left);
            for (double stood = 0; stood < pause->ms; stood += 60) {
                live.clock.AdvanceMs(60);
                session.GameTimer();
            }
            EXPECT_EQ(g.FrameCount, frame) << "a tick ran in the pause";
            EXPECT_EQ(g.Seconds, seconds) << "a second ran in the pause";
            EXPECT_EQ(g.ChargeState, kCharging) << "the let-go reached a paused round";
            session.Resume();
        } else if (event == kLetGoAt) {
            session.Release(MouseButton::Left);
        }
        live.clock.AdvanceMs(60);
        session.GameTimer();
    }
    return recorder.Finish(g);
}

TEST(SessionPause, APausedRoundIsTheRoundWithoutThePause) {
    const Replay plain = PlayRound(std::nullopt);
    ASSERT_GT(plain.end.score + plain.events.size(), 0u);
    for (const double ms : {60.0, 5000.0, 120000.0}) {
        SCOPED_TRACE(ms);
        const Replay paused = PlayRound(Pause{kLetGoAt, ms});
        EXPECT_EQ(paused.events, plain.events);
        EXPECT_EQ(paused.end, plain.end);

        // And it plays again to the very same end, as --verify-replay plays it.
        test::LiveHost again;
        Game g(again.host);
        g.DataDir = DOROBERA_BUILD_DIR;
        LoadSprites(g);
        EXPECT_TRUE(ReplayMismatches(paused, RunReplay(paused, g, again.rng)).empty());
    }
}

TEST(SessionPause, OnlyARoundInPlayPausesAndStartEndsThePause) {
    test::LiveHost live(7);
    Game g(live.host);
    g.DataDir = DOROBERA_BUILD_DIR;
    LoadSprites(g);
    g.Stopped = true;
    Session session(g);
    EXPECT_FALSE(session.Pause()) << "the title paused";
    session.Start();
    EXPECT_TRUE(session.Pause());
    EXPECT_FALSE(session.Pause()) << "paused twice";
    session.Start();
    EXPECT_FALSE(session.Paused()) << "START left the new round paused";
    live.clock.AdvanceMs(60);
    session.GameTimer();
    EXPECT_GT(g.FrameCount, 0);
}

} // namespace
} // namespace dorobera
