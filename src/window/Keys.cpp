#include "window/Keys.h"

#include <QKeyEvent>
#include <QPushButton>

namespace dorobera {

namespace {

bool IsPlayKey(int key) {
    return key == Qt::Key_Z || key == Qt::Key_Down || key == Qt::Key_X || key == Qt::Key_Up;
}

} // namespace

MouseButton WindowKeys::PlayButtonOf(const QKeyEvent& key) {
    return key.key() == Qt::Key_X || key.key() == Qt::Key_Up ? MouseButton::Right
                                                             : MouseButton::Left;
}

WindowKeys::Action WindowKeys::OnKey(const QKeyEvent& key, Stroke stroke,
                                     Situation situation) const {
    if (asking_) return Action::None;
    const int k = key.key();
    if (IsPlayKey(k)) return situation.replayRunning ? Action::None : Action::PlayButton;
    // Every other key acts as it goes down, once however long it is held.
    if (stroke != Stroke::Pressed) return Action::None;
    const Qt::KeyboardModifiers mods = key.modifiers() & ~Qt::KeypadModifier;
    const bool ctrl = mods & Qt::ControlModifier;
    if (ctrl && (k == Qt::Key_Plus || k == Qt::Key_Equal)) return Action::ZoomIn;
    if (ctrl && k == Qt::Key_Minus) return Action::ZoomOut;
    if (k == Qt::Key_F11 ||
        ((mods & Qt::AltModifier) && (k == Qt::Key_Return || k == Qt::Key_Enter)))
        return Action::ToggleFullScreen;
    if (k == Qt::Key_M) return Action::ToggleMute;
    if (k == Qt::Key_P || k == Qt::Key_Pause || k == Qt::Key_Escape)
        return situation.roundRunning ? Action::TogglePause : Action::None;
    if (situation.replayRunning) return Action::None;
    if (k == Qt::Key_H) return situation.roundRunning ? Action::None : Action::ShowHallOfFame;
    if (startHoldsKeys_) return Action::None;
    if (k == Qt::Key_Return || k == Qt::Key_Enter) return Action::AskToResetRecords;
    if (k == Qt::Key_R) return Action::WatchBestRound;
    return Action::None;
}

// Clicks on the field would otherwise hand the focus back to the window, the only other
// widget that takes it.
void WindowKeys::StartPressed(QWidget& window, QPushButton& start) {
    if (startHoldsKeys_) return;
    startHoldsKeys_ = true;
    window.setFocusPolicy(Qt::NoFocus);
    start.setFocus(Qt::OtherFocusReason);
}

} // namespace dorobera
