// What the main window does at the player's word: the keys (Keys.h says which key does
// what), the pause and the mute, the records window, and the start-up of a window that
// only shows a replay (dorobera --replay FILE); MainWindowWatch.cpp shows the replays.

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
// game in front takes nothing from it, but the Controls window takes its buttons to bind.
// What it held is let go of whoever is in front.
void MainWindow::ReadPads() {
    const bool listening =
        QApplication::activeModalWidget() == nullptr && QApplication::activeWindow() == this;
    for (const PadEvent& e : pads_.Read()) {
        if (e.kind == PadEvent::Kind::PlayerPadGone) {
            PauseRound(); // as the window losing the focus does
            continue;
        }
        const bool pressed = e.kind == PadEvent::Kind::Pressed;
        if (pressed && controlsWindow_ && QApplication::activeModalWidget() == controlsWindow_) {
            controlsWindow_->TakePadButton(e.button);
            continue;
        }
        if (pressed && !listening) continue;
        Act(input_.OnPad(e.button, pressed, KeySituation(), watch_ != nullptr));
    }
}

WindowKeys::Situation MainWindow::KeySituation() const {
    // A replay that has come to its end leaves the title's keys as they were.
    return {.roundRunning = !game_.Stopped,
            .replayRunning = ReplayRunning(),
            .replayShown = watch_ != nullptr};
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
    case WindowKeys::Action::ShowControls:
        ShowControls();
        break;
    case WindowKeys::Action::AskToResetRecords:
        AskToResetRecords();
        break;
    case WindowKeys::Action::ReplayPause:
    case WindowKeys::Action::ReplayStep:
    case WindowKeys::Action::ReplaySlower:
    case WindowKeys::Action::ReplayFaster:
    case WindowKeys::Action::ReplayBack:
    case WindowKeys::Action::ReplayForward:
    case WindowKeys::Action::ReplayToStart:
    case WindowKeys::Action::ReplayToEnd:
        ActOnReplay(action);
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
    sound_.Mute(muted || ReplayMutesSound());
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

// The keys and pad buttons, rebound as the player goes: each change is in effect at once.
void MainWindow::ShowControls() {
    if (controlsWindow_) return;
    controlsWindow_ = new ControlsWindow(controls_, this);
    controlsWindow_->setAttribute(Qt::WA_DeleteOnClose);
    controlsWindow_->open();
}

// One check an event-loop turn, so the window never stands still for more than one;
// the records window shows each verdict as it comes.
void MainWindow::CheckHallEntries() {
    const RoundArchive::CheckTurn turn = archive_.CheckStep(!game_.Stopped || ReplayRunning());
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
// (By their C++ type: a window without Qt's meta-object of its own is, to findChildren,
// any dialog, the Controls window among them.)
void MainWindow::CloseHallWindowNow() {
    hallWindow_ = nullptr;
    const QObjectList kids = children(); // a copy: each delete takes one out
    for (QObject* child : kids) {
        if (auto* window = dynamic_cast<HallWindow*>(child)) {
            window->disconnect(this);
            delete window;
        }
    }
}

void MainWindow::FormCreateToWatch() {
    watchOnly_ = true;
    SetIconOnceShown();
    sound_.OpenStartupWaves();
    LoadSprites(game_);
    game_.Stopped = true;
}

} // namespace dorobera
