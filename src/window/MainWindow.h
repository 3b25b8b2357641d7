#pragma once
// The main window: the play field, START, the two 60 ms timers, the keys and the boxes.
// It shows and listens; its rooms do the work: PlayInput holds what the player holds and
// feeds the play session, WindowScale keeps the window's size, full screen and place, and
// RoundArchive keeps the records, the replays and the hall of fame. Every handler reports
// what it throws; nothing escapes into Qt's event loop. Boxes open one at a time after the
// handler that raised them has returned (BoxQueue), so no timer waits behind a box.

#include "app/Caption.h"
#include "app/Controls.h"
#include "app/ReplayTheatre.h"
#include "app/ReplayWatch.h"
#include "app/RoundArchive.h"
#include "app/Settings.h"
#include "app/SoundOutput.h"
#include "base/Random.h"
#include "drawing/Game.h"
#include "play/Session.h"
#include "window/BoxQueue.h"
#include "window/ControlsWindow.h"
#include "window/PadRoom.h"
#include "window/PlayInput.h"
#include "window/WindowScale.h"

#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>
#include <string>

class QPushButton;

namespace dorobera {

class FieldView;
class HallWindow;
class TimelineStrip;

class MainWindow : public QWidget, private WindowControl, private Dialogs, private CueSink {
  public:
    // Pictures and sounds come from `dataDir`, the records (the save file, the report) from
    // `recordsDir`; both are the program's own folder unless the game is installed.
    MainWindow(SoundOutput& sound, RandomSource& rng, Clock& clock, std::string dataDir,
               std::string recordsDir = {});
    ~MainWindow() override;

    // Start-up, before the window is shown; shutdown, after the message loop.
    void FormCreate(const std::function<void()>& seedRandom);
    void FormDestroy();

    // From now on every round played to its end is kept as the last replay beside the
    // save file, and as the best replay when it beats the score of the best one kept.
    // `rng` is the generator the game draws from, whose state START records.
    void KeepReplays(const LcgRandom& rng);

    // Shows the replay at `path` on the field instead of the game, at the speed it was
    // played, with the timeline strip under the field, until START or the close; its keys
    // pause, step, speed it up or down and seek. Says in the error box why a file cannot
    // be shown.
    bool WatchReplay(const std::string& path);
    // Start-up of a window that only shows a replay (dorobera --replay): the sounds and
    // the sprites, no title and no records. START or the close then ends the program, and
    // the close saves nothing.
    void FormCreateToWatch();

    // The hall of fame: the ten best rounds, the history, and the records window (H).
    HallKeeper& hall() { return archive_.Hall(); }
    void ShowHallOfFame();
    // The daily round begins: today's, or with `pastDay` that day's as practice. START
    // begins an ordinary round again.
    void StartDaily(std::optional<DayDate> pastDay = std::nullopt);

    // From now on the zoom, full screen, the mute and the name the hall of fame gives new
    // rounds are written to `settings` as the player changes them; the keys and pad
    // buttons go by its [controls] section, and their changes are written there too.
    void KeepChoicesIn(SettingsFile& settings) {
        choices_.KeepIn(settings);
        controls_.KeepIn(settings);
    }

    // The window's size, full screen and place (see WindowScale).
    void CentreOnScreen() { scale_->CentreOnScreen(); }
    void SetZoom(int zoom) { scale_->SetZoom(zoom); }
    int Zoom() const { return scale_->Zoom(); }
    void SetFullScreen(bool on) { scale_->SetFullScreen(on); }
    bool FullScreen() const { return scale_->FullScreen(); }

    // Once the title is on screen the gamepads are read too, with the player's mappings
    // from `mappingsFile`; `rumble` says whether the player's pad is shaken.
    void UsePads(const std::string& mappingsFile, bool rumble);

    // Every channel unheard, or heard again; a mark on the field shows it.
    void SetMuted(bool muted);
    // A round in play stops where it is (P, Pause, Esc, or the window losing the focus
    // or being minimised) and goes on from there; a PAUSE mark covers the field.
    void PauseRound();
    void ResumeRound();

  protected:
    void closeEvent(QCloseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void keyReleaseEvent(QKeyEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;
    bool focusNextPrevChild(bool next) override;
    void changeEvent(QEvent* e) override;

  private:
    // What the window tests look at inside (tests/support/MainWindowProbe.h): the
    // design's own controls by their names, the game, the marks. The program itself
    // never asks the window for them.
    friend struct MainWindowProbe;
    Game& game() { return game_; }
    FieldView* cg() const { return cg_; }
    QPushButton* Button1() const { return button1_; }
    QTimer& Timer1() { return timer1_; }
    QTimer& Timer3() { return timer3_; }
    const Game* watchedGame() const { return watch_ ? &watch_->game() : nullptr; }
    const ReplayTheatre* theatre() const { return watch_.get(); }
    TimelineStrip* timeline() const { return timeline_; }
    QTimer& WatchTimer() { return watchTimer_; }
    HallWindow* hallWindow() const { return hallWindow_; }
    ControlsWindow* controlsWindow() const { return controlsWindow_; }
    const Controls& controls() const { return controls_; }
    bool Muted() const { return choices_.Muted(); }
    bool RoundPaused() const { return session_.Paused(); }

    void SetCaption(const std::string& caption) override;
    void SetTitleTimerEnabled(bool enabled) override;
    void RoundOver() override;
    void ShowError(const Message& message) override;
    bool AskYesNo(const std::string& question) override;
    // Every cue passes here on its way to the sound output, so the game timer, which
    // looks after the sound, is awake while anything plays.
    void PlaySound(SoundCue cue) override;

    void SetIconOnceShown();
    void WakeGameTimer();
    void ShowErrors(const std::vector<Message>& told);
    // Gives the hall's check driver its turns, one an event-loop turn, while it wants
    // them; none while a round is in play (paused or not) or a replay is shown.
    void CheckHallEntries();
    void ResumeHallChecks();
    void CloseHallWindowNow();
    void BoxAnswered(BoxQueue::Kind kind, bool quit);

    // Runs a handler and reports what it throws in an error box.
    void Guarded(const std::function<void()>& handler);
    void OnStart();
    // After a daily round, the window's caption says whether it counted.
    void MarkDailyRound();
    bool dailyNext_ = false; // the START to come begins the daily round set
    void OnTimer3();
    void OnTimer1();
    void OnField(MouseButton button, bool pressed);

    // Keys and the actions they stand for (MainWindowActions.cpp): true when the key was
    // the game's.
    bool OnKeyEvent(const QKeyEvent& key, bool pressed);
    // What the pads did since the last turn of a timer, acted on.
    void ReadPads();
    void Act(WindowKeys::Action action);
    WindowKeys::Situation KeySituation() const;
    void AskToResetRecords();
    void ShowControls();
    void ShowMarks();

    // Replays shown in the window (MainWindowWatch.cpp).
    void OnWatchTimer();
    void EndWatching();
    void WatchBestReplay();
    void ActOnReplay(WindowKeys::Action action);
    void SeekReplay(std::size_t point);
    // The replay's picture, strip and timer as the theatre now stands; and its sound.
    void ShowReplay();
    void ShowReplaySound();
    void AfterReplayMoved(bool wasAtEnd);
    static constexpr int kSecondsASeek = 5; // Left and Right
    // A replay shown at another speed than it was played: the sound is muted.
    bool ReplayMutesSound() const { return watch_ && watch_->Speed() != 0; }
    bool ReplayRunning() const { return watch_ && !watch_->AtEnd(); }

    SoundOutput& sound_;
    Host host_;
    Game game_;
    Session session_{game_};
    RoundArchive archive_;
    PlayerChoices choices_;
    Controls controls_; // the keys' and the pad's table
    QPointer<ControlsWindow> controlsWindow_;
    HallWindow* hallWindow_ = nullptr;
    QTimer hallChecks_; // a turn of the check driver
    FieldView* cg_ = nullptr;
    QPushButton* button1_ = nullptr;
    QTimer timer3_;
    QTimer timer1_;
    PlayInput input_;
    PadRoom pads_;
    std::optional<std::string> padMappings_; // the pads are read once the title shows
    WindowScale* scale_ = nullptr;
    bool quitting_ = false; // the close goes ahead without another save
    std::unique_ptr<ReplayTheatre> watch_;
    QTimer watchTimer_;
    TimelineStrip* timeline_ = nullptr;
    bool watchOnly_ = false; // the window shows a replay and nothing else
    BoxQueue boxes_;
};

} // namespace dorobera
