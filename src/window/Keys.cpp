#include "window/Keys.h"

#include <QKeyEvent>
#include <QPushButton>

namespace dorobera {

WindowKeys::Action WindowKeys::OnKey(const QKeyEvent& key, bool watchingReplay) const {
    if (startHoldsKeys_ || watchingReplay || asking_ || key.isAutoRepeat()) return Action::None;
    switch (key.key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return Action::AskToResetRecords;
    case Qt::Key_R:
        return Action::WatchBestRound;
    default:
        return Action::None;
    }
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
