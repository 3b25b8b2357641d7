#include "roundclock/RoundClock.h"

#include "base/Assets.h"
#include "drawing/Game.h"
#include "gameplay/Charge.h"
#include "gameplay/Scoring.h"
#include "gameplay/Traffic.h"
#include "presentation/Frame.h"
#include "presentation/Screens.h"

#include <cstdint>
#include <limits>
#include <string>

namespace dorobera {

namespace {

void UpdateFrameRateCaption(Game& g) {
    if (g.host.clock.Now() > g.NextFpsAt) {
        g.NextFpsAt = g.host.clock.Now() + kSecond;
        g.host.window.SetCaption("FLM:" + std::to_string(g.FpsCount));
        g.FpsCount = 0;
    }
}

void ResetActors(ActorPool& pool, bool clearHits) {
    for (TActor& a : pool) {
        ForgetPlace(a);
        a.Age = 0;
        if (clearHits) a.Hits = 0;
    }
}

// Each deadline is taken afresh from the moment it was reached: ticks and seconds that
// fall behind are dropped, never made up.
bool DeadlinePassed(Clock& clock, double& deadline, double interval) {
    if (clock.Now() <= deadline) return false;
    deadline = clock.Now() + interval;
    return true;
}

void FinishTimerEvent(Game& g, TimerEvent event) {
    if (event.second) ++g.Seconds;
    if (g.Seconds > kRoundSeconds) {
        ShowTimeUp(g);
        g.host.window.RoundOver();
    }
}

} // namespace

void Timer3Timer(Game& g, TimerListener* listener) {
    if (g.Stopped) return;
    TimerEvent event;
    event.tick = DeadlinePassed(g.host.clock, g.NextTickAt, kTickInterval);
    if (event.tick) GameTick(g);
    // Read after the tick, which takes a while: a second falls on the clock as it is now.
    event.second = DeadlinePassed(g.host.clock, g.NextSecondAt, kSecond);
    if (listener) listener->Heard(event);
    FinishTimerEvent(g, event);
}

void RunTimerEvent(Game& g, TimerEvent event) {
    if (g.Stopped) return;
    if (event.tick) GameTick(g);
    FinishTimerEvent(g, event);
}

void MoveDeadlinesOn(Game& g, double stood) {
    g.NextTickAt += stood;
    g.NextSecondAt += stood;
    g.NextFpsAt += stood;
}

void GameTick(Game& g) {
    ++g.FpsCount;
    UpdateFrameRateCaption(g);
    AdvanceFrameCount(g.FrameCount);
    if (g.ChargeState == kCharging) ChargingStep(g);
    if (g.ChargeState == kReleased) ReleaseStep(g);
    if (g.ChargeState == kCooling) CoolingStep(g);
    CarSpawnChance(g);
    StepFrame(g);
    ComboCountdown(g);
    if (g.SlowTimer >= 1) --g.SlowTimer;
}

void Button1Click(Game& g) {
    ResetActors(g.Drops, false);
    ResetActors(g.Cars, true);
    g.EffAge.fill(0);
    tmy& my = g.my;
    my.Combo = 0;
    g.ComboTimer = 0;
    g.Seconds = 0;
    my.Gas = 1;
    g.SlowTimer = 0;
    // A count at its ceiling stays there rather than wrapping to a negative number.
    if (my.PlayCount < std::numeric_limits<int32_t>::max()) ++my.PlayCount;
    my.Score = 0;
    g.Tally = {};
    g.Stopped = false;
    g.PlaySound(kStartCue);
    g.host.window.SetTitleTimerEnabled(false);
    g.ChargeState = kIdle;
    my.Charge = 0;
}

} // namespace dorobera
