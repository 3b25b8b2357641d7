#pragma once
// The main window: the play field, START, the two 60 ms timers and the keys. Every
// handler forwards to the play session and reports what it throws; nothing escapes into
// Qt's event loop. Boxes open one at a time after the handler that raised them has
// returned (BoxQueue), so no timer waits behind a box.

#include "app/Caption.h"
#include "app/HallKeeper.h"
#include "app/ReplayWatch.h"
#include "app/SoundOutput.h"
#include "base/Random.h"
#include "drawing/Game.h"
#include "play/Session.h"
#include "records/RecordFile.h"
#include "replay/RoundRecorder.h"
#include "window/BoxQueue.h"
#include "window/KeyRepeats.h"
#include "window/Keys.h"

#include <QMargins>
#include <QTimer>
#include <QWidget>

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

class QPushButton;

namespace dorobera {

class FieldView;
class HallWindow;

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

    // Accessors are named after what they give, the design's own controls by their names.
    Game& game() { return game_; }
    FieldView* cg() const { return cg_; }
    QPushButton* Button1() const { return button1_; }
    QTimer& Timer1() { return timer1_; }
    QTimer& Timer3() { return timer3_; }
    const Game* watchedGame() const { return watch_ ? &watch_->game() : nullptr; }

    // From now on every round played to its end is kept as the last replay beside the
    // save file, and as the best replay when it beats the score of the best one kept.
    // `rng` is the generator the game draws from, whose state START records.
    void KeepReplays(const LcgRandom& rng);

    // Shows the replay at `path` on the field instead of the game, at the speed it was
    // played, until START or the close. Says in the error box why a file cannot be shown.
    bool WatchReplay(const std::string& path);
    // Start-up of a window that only shows a replay (dorobera --replay): the sounds and
    // the sprites, no title and no records. START or the close then ends the program, and
    // the close saves nothing.
    void FormCreateToWatch();

    // The hall of fame: the ten best rounds, the history, and the records window (H).
    HallKeeper& hall() { return hall_; }
    void ShowHallOfFame();
    HallWindow* hallWindow() const { return hallWindow_; }
    // Told when the player gives the hall of fame another name, to keep it.
    std::function<void(const std::string&)> playerNamed;

    // Places the window in the middle of its screen.
    void CentreOnScreen();

    // The whole window drawn at a whole factor (1 to 8) without touching the game; in
    // full screen the largest factor that fits, the client centred on black, and the
    // window's factor and place back on leaving it.
    void SetZoom(int zoom);
    int Zoom() const { return zoom_; }
    void SetFullScreen(bool on);
    bool FullScreen() const { return fullScreen_; }
    // Told whenever the player changes the zoom, full screen or the mute, to keep them.
    std::function<void()> choicesChanged;

    // Every channel unheard, or heard again; a mark on the field shows it.
    void SetMuted(bool muted);
    bool Muted() const { return muted_; }
    // A round in play stops where it is (P, Pause, Esc, or the window losing the focus
    // or being minimised) and goes on from there; a PAUSE mark covers the field.
    void PauseRound();
    void ResumeRound();
    bool RoundPaused() const { return session_.Paused(); }

  protected:
    void closeEvent(QCloseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void keyReleaseEvent(QKeyEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;
    bool focusNextPrevChild(bool next) override;
    void changeEvent(QEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void moveEvent(QMoveEvent* e) override;

  private:
    enum class SaveOutcome { Saved, ReportFailed, Failed };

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
    SaveOutcome SaveRecords(Message& why);
    void KeepInHall(const Replay& replay);
    // The one driver of the hall's checks: one entry an event-loop turn, never while a
    // round is in play (paused or not) or a replay is shown.
    void CheckHallEntries();
    void ResumeHallChecks();
    void CloseHallWindowNow();
    void BoxAnswered(BoxQueue::Kind kind, bool quit);

    // Runs a handler and reports what it throws in an error box.
    void Guarded(const std::function<void()>& handler);
    void OnStart();
    void OnTimer3();
    void OnTimer1();
    void OnField(MouseButton button, bool pressed);

    // Keys (MainWindowKeys.cpp): true when the key was the game's.
    bool OnKeyEvent(const QKeyEvent& key, bool pressed);
    void PlayKey(const QKeyEvent& key, WindowKeys::Stroke stroke);
    void SettlePlayKeys();
    void AskToResetRecords();
    void ShowMarks();
    void ApplyLayout();
    void KeepOnScreen();
    void ShowAsChosen();
    void StateChangeReported();
    void ChoicesChanged();

    // Replays shown in the window (MainWindowReplay.cpp).
    void OnWatchTimer();
    void EndWatching();
    void WatchBestReplay();

    SoundOutput& sound_;
    Host host_;
    Game game_;
    Session session_{game_};
    RoundRecorder recorder_; // the round in play, when replays are kept
    std::string recordsDir_;
    RecordFileState recordFile_; // what start-up learned of the save file, for the saves
    HallKeeper hall_;
    HallWindow* hallWindow_ = nullptr;
    QTimer hallChecks_; // a turn of the check driver
    bool keepReplays_ = false;
    FieldView* cg_ = nullptr;
    QPushButton* button1_ = nullptr;
    QTimer timer3_;
    QTimer timer1_;
    WindowKeys keys_;
    KeyRepeats repeats_;
    // A play key held down, and a let-go that waits to be sure it is no key repeat.
    struct PlayKeyHold {
        MouseButton button = MouseButton::Left;
        bool down = false;
        bool letGoPending = false;
    };
    std::map<int, PlayKeyHold> playKeys_;
    std::array<bool, 3> swallowRelease_{}; // a click that resumed the round does no more
    bool muted_ = false;
    int zoom_ = 1;
    bool fullScreen_ = false;      // as the player chose, and as kept
    bool shownFullScreen_ = false; // as last asked of the window system
    bool stateChanging_ = false;   // that change is not yet reported through
    QTimer stateWait_;
    QPoint windowPlace_;              // where the window stood before full screen
    QMargins frameMargins_;           // the window manager's frame around it there
    std::optional<QPoint> returning_; // the place asked for on leaving full screen, until reached
    bool quitting_ = false;           // the close goes ahead without another save
    std::unique_ptr<ReplayWatch> watch_;
    QTimer watchTimer_;
    bool watchOnly_ = false; // the window shows a replay and nothing else
    BoxQueue boxes_;
};

} // namespace dorobera
