// The main window's size: the whole-number zoom of the client in a window, and full
// screen with the client centred on black.

#include "window/MainWindow.h"

#include "app/Zoom.h"
#include "window/FieldView.h"

#include <QMoveEvent>
#include <QPushButton>
#include <QResizeEvent>
#include <QScreen>
#include <QWindow>

#include <algorithm>

namespace dorobera {

namespace {

const QColor kWindowGrey(0xd4, 0xd0, 0xc8);
constexpr int kStartFontPixels = 15;

} // namespace

// A factor the screen cannot take, asked for by the player, the command line or the last
// run, is lowered to the largest it takes; the window then stands wholly on its screen.
void MainWindow::SetZoom(int zoom) {
    const QSize frame = frameGeometry().size() - size(); // nothing until shown framed
    if (const QScreen* s = screen())
        zoom = std::min(zoom, FittingZoom(s->availableGeometry().size(), frame));
    zoom = ClampZoom(zoom);
    if (zoom == zoom_) return;
    zoom_ = zoom;
    if (!shownFullScreen_) {
        ApplyLayout();
        KeepOnScreen();
    }
    ChoicesChanged();
}

void MainWindow::KeepOnScreen() {
    const QScreen* s = screen();
    if (!s) return;
    const QPoint kept = KeptWithin(frameGeometry(), s->availableGeometry());
    if (kept != pos()) move(kept);
}

void MainWindow::SetFullScreen(bool on) {
    if (on == fullScreen_) return;
    fullScreen_ = on;
    ShowAsChosen();
    ChoicesChanged();
}

// One change of full screen at a time: a window manager takes a moment over each, and a
// change asked for before the last one is through can be lost or undone on the way. The
// next follows once the window system has reported the last one (or after a second with
// no report, as without a window manager), so the window ends as the player last chose.
void MainWindow::ShowAsChosen() {
    if (stateChanging_ || fullScreen_ == shownFullScreen_) return;
    shownFullScreen_ = fullScreen_;
    stateChanging_ = true;
    stateWait_.start();
    if (shownFullScreen_) {
        // The window's place, unless it is still on its way back from full screen: then
        // the place it is going back to stays the one to come back to.
        if (!returning_ && size() == ClientSize(zoom_) && !(windowState() & Qt::WindowFullScreen)) {
            windowPlace_ = geometry().topLeft();
            frameMargins_ = QMargins(geometry().left() - frameGeometry().left(),
                                     geometry().top() - frameGeometry().top(),
                                     frameGeometry().right() - geometry().right(),
                                     frameGeometry().bottom() - geometry().bottom());
        }
        ApplyLayout();
        showFullScreen();
    } else {
        showNormal();
        ApplyLayout();
        // The old place kept wholly on the screen, reckoned from the window's own size and
        // frame: what the window system reports now may still be the full screen's.
        if (const QScreen* s = screen()) {
            const QRect framed = QRect(windowPlace_, ClientSize(zoom_)).marginsAdded(frameMargins_);
            windowPlace_ += KeptWithin(framed, s->availableGeometry()) - framed.topLeft();
        }
        returning_ = windowPlace_;
        setGeometry(QRect(windowPlace_, ClientSize(zoom_)));
    }
    if (QWindow* w = windowHandle()) w->installEventFilter(this);
}

// The window system's own report of the window's state: the change asked for is through.
void MainWindow::StateChangeReported() {
    if (!stateChanging_) return;
    stateChanging_ = false;
    stateWait_.stop();
    QTimer::singleShot(0, this, [this] { ShowAsChosen(); });
}

// The window is back at its place once the window system reports it there; until then a
// place reported on the way (a window manager may pass through the screen's corner) is not
// the player's.
void MainWindow::moveEvent(QMoveEvent* e) {
    QWidget::moveEvent(e);
    if (returning_ && geometry().topLeft() == *returning_) returning_.reset();
}

void MainWindow::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    if (shownFullScreen_) ApplyLayout(); // the screen's size is known once the window fills it
}

// Field and START at the factor, the window fitted around them, or in full screen the
// largest factor the screen takes, centred on black.
void MainWindow::ApplyLayout() {
    QPalette pal = palette();
    pal.setColor(QPalette::Window, shownFullScreen_ ? QColor(Qt::black) : kWindowGrey);
    setPalette(pal);
    int factor = zoom_;
    QSize area = ClientSize(zoom_);
    if (shownFullScreen_) {
        const QSize screenSize = screen() ? screen()->geometry().size() : size();
        factor = FullScreenZoom(screenSize);
        area = size().expandedTo(ClientSize(factor));
        setMinimumSize(0, 0);
        setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    } else {
        setFixedSize(area);
    }
    const ClientLayout layout = LayoutAt(factor, area);
    cg_->setGeometry(layout.field);
    cg_->SetZoom(factor);
    button1_->setGeometry(layout.start);
    button1_->setFont(GameFont(kStartFontPixels * factor, true));
}

void MainWindow::ChoicesChanged() {
    if (choicesChanged) choicesChanged();
}

} // namespace dorobera
