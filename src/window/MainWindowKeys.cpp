// The main window's keys (Keys.h says which key does what), the pause and the mute.

#include "window/MainWindow.h"

#include "app/RecordsReset.h"
#include "window/FieldView.h"

#include <QKeyEvent>
#include <QPushButton>
#include <QTimer>
#include <QWindow>

#include <utility>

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
        return e->type() == QEvent::KeyPress && repeats_.Repeated(k);
    }
    if (watched == windowHandle() && e->type() == QEvent::WindowStateChange && e->spontaneous())
        StateChangeReported();
    return QWidget::eventFilter(watched, e);
}

bool MainWindow::focusNextPrevChild(bool next) {
    return keys_.FocusMayMove() ? QWidget::focusNextPrevChild(next) : true;
}

void MainWindow::changeEvent(QEvent* e) {
    if (e->type() == QEvent::WindowStateChange && (windowState() & Qt::WindowMinimized))
        PauseRound();
    QWidget::changeEvent(e);
}

bool MainWindow::OnKeyEvent(const QKeyEvent& key, bool pressed) {
    // A replay that has come to its end leaves the title's keys as they were.
    const WindowKeys::Situation situation{.roundRunning = game_.Stopped == 0,
                                          .replayRunning = watch_ && watchTimer_.isActive()};
    using Stroke = WindowKeys::Stroke;
    const Stroke stroke = !pressed                 ? Stroke::LetGo
                          : repeats_.Repeated(key) ? Stroke::Repeated
                                                   : Stroke::Pressed;
    const WindowKeys::Action action = keys_.OnKey(key, stroke, situation);
    if (action == WindowKeys::Action::None) return false;
    // A play key let go of before this key came is let go of before it acts.
    if (action != WindowKeys::Action::PlayButton) SettlePlayKeys();
    switch (action) {
    case WindowKeys::Action::None:
        break;
    case WindowKeys::Action::ToggleMute:
        SetMuted(!muted_);
        break;
    case WindowKeys::Action::ZoomIn:
        SetZoom(zoom_ + 1);
        break;
    case WindowKeys::Action::ZoomOut:
        SetZoom(zoom_ - 1);
        break;
    case WindowKeys::Action::ToggleFullScreen:
        SetFullScreen(!fullScreen_);
        break;
    case WindowKeys::Action::TogglePause:
        session_.Paused() ? ResumeRound() : PauseRound();
        break;
    case WindowKeys::Action::PlayButton:
        PlayKey(key, stroke);
        break;
    case WindowKeys::Action::WatchBestRound:
        WatchBestReplay();
        break;
    case WindowKeys::Action::ShowHallOfFame:
        ShowHallOfFame();
        break;
    case WindowKeys::Action::AskToResetRecords:
        AskToResetRecords();
        break;
    }
    return true;
}

void MainWindow::AskToResetRecords() {
    keys_.Asking(true);
    Guarded([&] { FormKeyDown(kEnterKey, game_.my, *this, *this); });
    keys_.Asking(false);
}

// A play key is its button on the field: held, it holds the button; let go, it lets go.
// A let-go may be the first half of the keyboard's repeat, whose press is queued right
// behind it; it reaches the game once something else happens first: the next event of
// the game timer, before its tick, or any other input. So the key lets go in the very
// tick a mouse button let go of at that moment would, and the round records it there.
void MainWindow::PlayKey(const QKeyEvent& key, WindowKeys::Stroke stroke) {
    if (watch_) return;
    PlayKeyHold& hold = playKeys_[key.key()];
    hold.button = WindowKeys::PlayButtonOf(key);
    switch (stroke) {
    case WindowKeys::Stroke::Repeated:
        hold.letGoPending = false; // the let-go before it was the repeat's
        return;
    case WindowKeys::Stroke::Pressed:
        SettlePlayKeys();
        if (hold.down) return;
        hold.down = true;
        return Guarded([&] { session_.Press(hold.button); });
    case WindowKeys::Stroke::LetGo:
        if (!hold.down || key.isAutoRepeat()) return;
        hold.letGoPending = true;
        // With the game timer asleep (a paused round, the title) nothing else may come.
        if (!timer3_.isActive()) QTimer::singleShot(0, this, [this] { SettlePlayKeys(); });
        return;
    }
}

void MainWindow::SettlePlayKeys() {
    for (auto& [key, hold] : playKeys_) {
        if (!std::exchange(hold.letGoPending, false)) continue;
        hold.down = false;
        Guarded([&] { session_.Release(hold.button); });
    }
}

void MainWindow::SetMuted(bool muted) {
    const bool changed = muted != muted_;
    muted_ = muted;
    sound_.Mute(muted);
    ShowMarks();
    if (changed) ChoicesChanged();
}

void MainWindow::PauseRound() {
    SettlePlayKeys();
    if (watch_ || !session_.Pause()) return;
    sound_.Hold(true);
    ShowMarks();
}

void MainWindow::ResumeRound() {
    SettlePlayKeys();
    if (!session_.Paused()) return;
    Guarded([this] { session_.Resume(); });
    sound_.Hold(false);
    ShowMarks();
    WakeGameTimer();
}

void MainWindow::ShowMarks() {
    cg_->SetMarks(session_.Paused(), muted_);
}

} // namespace dorobera
