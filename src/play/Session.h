#pragma once
// One game being played, and the only way in for what happens to it: START, a button
// pressed or let go on the field, an event of the game timer or of the title timer. The
// window, the scripted rounds, the soak and a replay all drive a game through here, so
// each action has one set of rules, and the round is recorded as it is played when
// replays are kept.

#include "base/DayDate.h"
#include "base/MouseButton.h"
#include "base/Random.h"
#include "play/SessionRecorder.h"
#include "roundclock/RoundClock.h"

#include <array>
#include <optional>

namespace dorobera {

struct Game;

class Session {
  public:
    explicit Session(Game& g) : g_(g) {}
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    Game& game() { return g_; }
    const Game& game() const { return g_; }

    // From the next START on, each round is told to `recorder`, starting from the state
    // of `rng`, the generator the game draws from. Both stay in place while it plays.
    void RecordRounds(const LcgRandom& rng, SessionRecorder& recorder) {
        seed_ = &rng;
        recorder_ = &recorder;
    }

    // The rounds from the next START on: the daily round of `day`, whose traffic comes
    // from a generator seeded from the date alone at each START, or, with none, ordinary
    // rounds, whose traffic comes from the game's one generator as everything else does.
    void PlayDay(std::optional<DayDate> day) { day_ = day; }
    const std::optional<DayDate>& Day() const { return day_; }

    // START. A round being recorded is dropped and the new one recorded from here;
    // `KeepRecording` keeps both rounds in one recording instead (a recording tool).
    enum class Restart { NewRecording, KeepRecording };
    void Start(Restart restart = Restart::NewRecording);
    void Press(MouseButton button);
    void Release(MouseButton button);
    // An event of the game timer, paced by the game's clock.
    void GameTimer();
    // An event of the game timer as it was decided when the round was played.
    void ReplayedTimer(TimerEvent event);
    // An event of the title timer.
    void TitleTimer();

    // A round in play stops: no game-timer event runs and the buttons do nothing. At
    // Resume the round's deadlines move on by the time it stood, so paused time never
    // counts, and a button let go meanwhile is let go then. Pause does nothing and
    // answers false on the title and the round-end screen; START ends a pause.
    bool Pause();
    void Resume();
    bool Paused() const { return paused_; }

  private:
    static constexpr int kButtons = 3;

    Game& g_;
    const LcgRandom* seed_ = nullptr;
    SessionRecorder* recorder_ = nullptr;
    std::optional<DayDate> day_;
    LcgRandom traffic_; // the daily round's traffic
    bool paused_ = false;
    double pausedAt_ = 0;
    // The round's own rule of a button let go of during a pause. What the player holds,
    // key or mouse, is the window's input's to know (PlayInput); this is only what the
    // game last heard.
    std::array<bool, kButtons> down_{};
    std::array<bool, kButtons> letGoInPause_{}; // down at the pause, let go since
};

} // namespace dorobera
