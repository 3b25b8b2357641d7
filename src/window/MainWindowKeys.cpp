// The main window's keys (Keys.h says which key does what), the pause and the mute.

#include "window/MainWindow.h"

#include "window/FieldView.h"
#include "window/RecordsReset.h"

#include <QKeyEvent>
#include <QPushButton>
#include <QTimer>

#include <utility>

namespace dorobera {

namespace {

// On X11 a key held down repeats as a let-go and a press with one time stamp, which Qt
// does not always mark as a repeat: a play key's let-go waits this long for such a
// press before it reaches the game. Well under a tick of 50 ms.
constexpr int kRepeatPairMs = 20;

} // namespace

void TForm1::keyPressEvent(QKeyEvent* e) {
    if (!OnKeyEvent(*e, true)) QWidget::keyPressEvent(e);
}

void TForm1::keyReleaseEvent(QKeyEvent* e) {
    if (!OnKeyEvent(*e, false)) QWidget::keyReleaseEvent(e);
}

// START answers its own keys (Enter and Space press it); the game's keys are taken
// before it sees them, so they work whoever holds the keyboard.
bool TForm1::eventFilter(QObject* watched, QEvent* e) {
    const bool key = e->type() == QEvent::KeyPress || e->type() == QEvent::KeyRelease;
    if (watched == button1_ && key)
        return OnKeyEvent(*static_cast<QKeyEvent*>(e), e->type() == QEvent::KeyPress);
    return QWidget::eventFilter(watched, e);
}

bool TForm1::focusNextPrevChild(bool next) {
    return keys_.FocusMayMove() ? QWidget::focusNextPrevChild(next) : true;
}

void TForm1::changeEvent(QEvent* e) {
    if (e->type() == QEvent::WindowStateChange && (windowState() & Qt::WindowMinimized))
        PauseRound();
    QWidget::changeEvent(e);
}

bool TForm1::OnKeyEvent(const QKeyEvent& key, bool pressed) {
    // A replay that has come to its end leaves the title's keys as they were.
    const WindowKeys::Situation situation{.roundRunning = game_.Stopped == 0,
                                          .replayRunning = watch_ && watchTimer_.isActive()};
    switch (keys_.OnKey(key, pressed, situation)) {
    case WindowKeys::Action::None:
        return false;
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
        PlayKey(key, pressed);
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

void TForm1::AskToResetRecords() {
    keys_.Asking(true);
    Guarded([&] { FormKeyDown(kEnterKey, game_.my, *this, *this); });
    keys_.Asking(false);
}

// A play key is its button on the field: held, it holds the button; let go, it lets go.
void TForm1::PlayKey(const QKeyEvent& key, bool pressed) {
    if (watch_ || key.isAutoRepeat()) return;
    const MouseButton button = WindowKeys::PlayButtonOf(key);
    PlayKeyHold& hold = playKeys_[key.key()];
    if (pressed) {
        if (hold.letGoPending && hold.letGoAt == key.timestamp()) {
            hold.letGoPending = false; // the let-go and this press are one repeat
            return;
        }
        if (hold.down) return;
        hold.down = true;
        return Guarded([&] { session_.Press(button); });
    }
    if (!hold.down) return;
    hold.letGoPending = true;
    hold.letGoAt = key.timestamp();
    QTimer::singleShot(kRepeatPairMs, this, [this, k = key.key(), at = key.timestamp(), button] {
        PlayKeyHold& h = playKeys_[k];
        if (!h.letGoPending || h.letGoAt != at) return;
        h.letGoPending = false;
        h.down = false;
        Guarded([&] { session_.Release(button); });
    });
}

void TForm1::SetMuted(bool muted) {
    const bool changed = muted != muted_;
    muted_ = muted;
    sound_.Mute(muted);
    ShowMarks();
    if (changed) ChoicesChanged();
}

void TForm1::PauseRound() {
    if (watch_ || !session_.Pause()) return;
    sound_.Hold(true);
    ShowMarks();
}

void TForm1::ResumeRound() {
    if (!session_.Paused()) return;
    Guarded([this] { session_.Resume(); });
    sound_.Hold(false);
    ShowMarks();
    WakeGameTimer();
}

void TForm1::ShowMarks() {
    cg_->SetMarks(session_.Paused(), muted_);
}

} // namespace dorobera
