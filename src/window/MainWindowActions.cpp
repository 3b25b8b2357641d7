// What the main window does at the player's word: the keys (Keys.h says which key does
// what), the pause and the mute, the records window, and kept rounds shown on the field
// (R on the title, or the whole run of dorobera --replay FILE).

#include "window/MainWindow.h"

#include "app/RecordsReset.h"
#include "app/StartUp.h"
#include "app/Translations.h"
#include "window/FieldView.h"
#include "window/HallWindow.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPushButton>

namespace dorobera {

void MainWindow::keyPressEvent(QKeyEvent* e) {
    if (!OnKeyEvent(*e, true)) QWidget::keyPressEvent(e);
}

void MainWindow::keyReleaseEvent(QKeyEvent* e) {
    if (!OnKeyEvent(*e, false)) QWidget::keyReleaseEvent(e);
}

// START answers its own keys (Enter and Space press it); the game's keys are taken
// before it sees them, so they work whoever holds the keyboard.
bool MainWindow::eventFilter(QObject* watched, QEvent* e) {
    const bool key = e->type() == QEvent::KeyPress || e->type() == QEvent::KeyRelease;
    if (watched == button1_ && key) {
        const auto& k = *static_cast<QKeyEvent*>(e);
        if (OnKeyEvent(k, e->type() == QEvent::KeyPress)) return true;
        // START's own keys press it once however long they are held.
        return e->type() == QEvent::KeyPress && input_.Repeated(k);
    }
    return QWidget::eventFilter(watched, e);
}

bool MainWindow::focusNextPrevChild(bool next) {
    return input_.Keys().FocusMayMove() ? QWidget::focusNextPrevChild(next) : true;
}

void MainWindow::changeEvent(QEvent* e) {
    if (e->type() == QEvent::WindowStateChange && (windowState() & Qt::WindowMinimized))
        PauseRound();
    QWidget::changeEvent(e);
}

bool MainWindow::OnKeyEvent(const QKeyEvent& key, bool pressed) {
    const WindowKeys::Action action = input_.OnKey(key, pressed, KeySituation(), watch_ != nullptr);
    Act(action);
    return action != WindowKeys::Action::None;
}

// A pad is heard while the game's window has the player; a box or another window of the
// game in front takes nothing from it, and what it holds is let go of first.
void MainWindow::ReadPads() {
    const bool listening =
        QApplication::activeModalWidget() == nullptr && QApplication::activeWindow() == this;
    for (const PadEvent& e : pads_.Read()) {
        if (e.kind == PadEvent::Kind::PlayerPadGone) {
            PauseRound(); // as the window losing the focus does
            continue;
        }
        const bool pressed = e.kind == PadEvent::Kind::Pressed;
        if (pressed && !listening) continue;
        Act(input_.OnPad(e.button, pressed, KeySituation(), watch_ != nullptr));
    }
}

WindowKeys::Situation MainWindow::KeySituation() const {
    // A replay that has come to its end leaves the title's keys as they were.
    return {.roundRunning = !game_.Stopped, .replayRunning = watch_ && watchTimer_.isActive()};
}

void MainWindow::Act(WindowKeys::Action action) {
    switch (action) {
    case WindowKeys::Action::None:
    case WindowKeys::Action::PlayButton: // held or let go of by the input
        break;
    case WindowKeys::Action::PressStart:
        button1_->click();
        break;
    case WindowKeys::Action::ToggleMute:
        SetMuted(!Muted());
        break;
    case WindowKeys::Action::ZoomIn:
        SetZoom(Zoom() + 1);
        break;
    case WindowKeys::Action::ZoomOut:
        SetZoom(Zoom() - 1);
        break;
    case WindowKeys::Action::ToggleFullScreen:
        SetFullScreen(!FullScreen());
        break;
    case WindowKeys::Action::TogglePause:
        session_.Paused() ? ResumeRound() : PauseRound();
        break;
    case WindowKeys::Action::WatchBestRound:
        WatchBestReplay();
        break;
    case WindowKeys::Action::StartDailyRound:
        StartDaily();
        break;
    case WindowKeys::Action::ShowHallOfFame:
        ShowHallOfFame();
        break;
    case WindowKeys::Action::AskToResetRecords:
        AskToResetRecords();
        break;
    }
}

void MainWindow::AskToResetRecords() {
    input_.Keys().Asking(true);
    Guarded([&] { FormKeyDown(kEnterKey, game_.my, *this, *this); });
    input_.Keys().Asking(false);
}

void MainWindow::SetMuted(bool muted) {
    choices_.SetMuted(muted);
    sound_.Mute(muted);
    ShowMarks();
}

void MainWindow::PauseRound() {
    input_.Settle();
    if (watch_ || !session_.Pause()) return;
    sound_.Hold(true);
    ShowMarks();
}

void MainWindow::ResumeRound() {
    input_.Settle();
    if (!session_.Paused()) return;
    Guarded([this] { session_.Resume(); });
    sound_.Hold(false);
    ShowMarks();
    WakeGameTimer();
}

void MainWindow::ShowMarks() {
    cg_->SetMarks(session_.Paused(), Muted());
}

void MainWindow::ShowErrors(const std::vector<Message>& told) {
    for (const Message& m : told)
        ShowError(m);
}

// A window that only shows a replay holds no lock on the records: it leaves them alone.
void MainWindow::ShowHallOfFame() {
    if (hallWindow_ || watchOnly_) return;
    ShowErrors(archive_.OpenHall());
    hallWindow_ = new HallWindow(
        archive_.Hall(), game_.my.HiScore, this,
        [this](const std::string& path) { WatchReplay(path); },
        [this](const Message& why) { ShowError(why); },
        [this](const std::string& name) { choices_.KeepName(name); }, &archive_.Daily());
    hallWindow_->setAttribute(Qt::WA_DeleteOnClose);
    // Once it is gone. As this window goes, CloseHallWindowNow cuts this off first.
    connect(hallWindow_, &QObject::destroyed, this, [this] { hallWindow_ = nullptr; });
    hallWindow_->open();
    ResumeHallChecks();
}

// One check an event-loop turn, so the window never stands still for more than one;
// the records window shows each verdict as it comes.
void MainWindow::CheckHallEntries() {
    const RoundArchive::CheckTurn turn =
        archive_.CheckStep(!game_.Stopped || watchTimer_.isActive());
    if (!turn.checked) return;
    if (!turn.why.Empty()) ShowError(turn.why);
    if (hallWindow_) hallWindow_->Refill();
    if (archive_.ChecksWanted()) hallChecks_.start();
}

void MainWindow::ResumeHallChecks() {
    archive_.ResumeChecks();
    if (archive_.ChecksWanted()) hallChecks_.start();
}

// The records window and any other one on its way out, at once and without a word to
// this window.
void MainWindow::CloseHallWindowNow() {
    hallWindow_ = nullptr;
    for (HallWindow* window : findChildren<HallWindow*>(Qt::FindDirectChildrenOnly)) {
        window->disconnect(this);
        delete window;
    }
}

void MainWindow::FormCreateToWatch() {
    watchOnly_ = true;
    SetIconOnceShown();
    sound_.OpenStartupWaves();
    LoadSprites(game_);
    game_.Stopped = true;
}

bool MainWindow::WatchReplay(const std::string& path) {
    Replay replay;
    try {
        replay = ReadReplayFile(path);
    } catch (const ReplayError& e) {
        ShowError(e.message());
        return false;
    }
    CueSink& cues = *this; // cues wake the game timer, which looks after the sound
    Dialogs& boxes = *this;
    auto caption = [this](const std::string& text) {
        setWindowTitle(Translated(Message(kReplayCaption, text)));
    };
    watch_ = std::make_unique<ReplayWatch>(std::move(replay), game_, cues, boxes, caption);
    caption(path.substr(path.rfind('/') + 1));
    cg_->Show(watch_->game().cg.Image());
    watchTimer_.start();
    return true;
}

// No best round yet, and R does nothing; anything else at its place is shown or said why
// it cannot be.
void MainWindow::WatchBestReplay() {
    if (const std::optional<std::string> path = archive_.BestReplay()) WatchReplay(*path);
}

// One recorded event per event of the timer: the round runs at the speed it was played.
void MainWindow::OnWatchTimer() {
    bool more = false;
    Guarded([&] { more = watch_ && watch_->Step(); });
    cg_->update();
    if (more) return;
    watchTimer_.stop(); // the round-end screen stays until START or the close
    ResumeHallChecks();
}

void MainWindow::EndWatching() {
    watchTimer_.stop();
    cg_->Show(game_.cg.Image());
    watch_.reset();
    setWindowTitle(QString::fromUtf8(kStartCaption));
}

} // namespace dorobera
