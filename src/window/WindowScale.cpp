#include "window/WindowScale.h"

#include "app/Settings.h"
#include "app/Zoom.h"
#include "drawing/GameFont.h"
#include "window/FieldView.h"
#include "window/TimelineStrip.h"

#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>
#include <QWidget>
#include <QWindow>

#include <algorithm>

namespace dorobera {

namespace {

const QColor kWindowGrey(0xd4, 0xd0, 0xc8);
constexpr int kStartFontPixels = 15;

} // namespace

WindowScale::WindowScale(QWidget& window, FieldView& field, TimelineStrip& timeline,
                         QPushButton& start, PlayerChoices& choices)
    : QObject(&window), window_(window), field_(field), timeline_(timeline), start_(start),
      choices_(choices) {
    window_.installEventFilter(this);
    stateWait_.setSingleShot(true);
    stateWait_.setInterval(1000);
    connect(&stateWait_, &QTimer::timeout, this, [this] {
        stateChanging_ = false;
        ShowAsChosen();
    });
    ApplyLayout();
}

int WindowScale::Zoom() const {
    return choices_.Zoom();
}

bool WindowScale::FullScreen() const {
    return choices_.FullScreen();
}

void WindowScale::CentreOnScreen() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen) return;
    const QRect area = screen->availableGeometry();
    window_.move(area.center() - QPoint(window_.width() / 2, window_.height() / 2));
}

void WindowScale::SetZoom(int zoom) {
    const QSize frame = window_.frameGeometry().size() - window_.size(); // none until framed
    if (const QScreen* s = window_.screen())
        zoom = std::min(zoom, FittingZoom(s->availableGeometry().size(), frame, timelineShown_));
    zoom = ClampZoom(zoom);
    if (!choices_.SetZoom(zoom)) return;
    if (shownFullScreen_) return; // the window's factor once back from full screen
    ApplyLayout();
    KeepOnScreen();
}

void WindowScale::KeepOnScreen() {
    const QScreen* s = window_.screen();
    if (!s) return;
    const QPoint kept = KeptWithin(window_.frameGeometry(), s->availableGeometry());
    if (kept != window_.pos()) window_.move(kept);
}

void WindowScale::ShowTimeline(bool shown) {
    if (shown == timelineShown_) return;
    timelineShown_ = shown;
    if (shownFullScreen_) return ApplyLayout();
    ApplyLayout();
    KeepOnScreen();
}

void WindowScale::SetFullScreen(bool on) {
    if (!choices_.SetFullScreen(on)) return;
    ShowAsChosen();
}

// One change of full screen at a time: a window manager takes a moment over each, and a
// change asked for before the last one is through can be lost or undone on the way. The
// next follows once the window system has reported the last one (or after a second with
// no report, as without a window manager), so the window ends as the player last chose.
void WindowScale::ShowAsChosen() {
    if (stateChanging_ || FullScreen() == shownFullScreen_) return;
    shownFullScreen_ = FullScreen();
    stateChanging_ = true;
    stateWait_.start();
    const int zoom = Zoom();
    if (shownFullScreen_) {
        // The window's place, unless it is still on its way back from full screen: then
        // the place it is going back to stays the one to come back to.
        const QRect inner = window_.geometry(), outer = window_.frameGeometry();
        if (!returning_ && window_.size() == ClientSize(zoom, timelineShown_) &&
            !(window_.windowState() & Qt::WindowFullScreen)) {
            windowPlace_ = inner.topLeft();
            frameMargins_ =
                QMargins(inner.left() - outer.left(), inner.top() - outer.top(),
                         outer.right() - inner.right(), outer.bottom() - inner.bottom());
        }
        ApplyLayout();
        window_.showFullScreen();
    } else {
        window_.showNormal();
        ApplyLayout();
        // The old place kept wholly on the screen, reckoned from the window's own size and
        // frame: what the window system reports now may still be the full screen's.
        if (const QScreen* s = window_.screen()) {
            const QRect framed =
                QRect(windowPlace_, ClientSize(zoom, timelineShown_)).marginsAdded(frameMargins_);
            windowPlace_ += KeptWithin(framed, s->availableGeometry()) - framed.topLeft();
        }
        returning_ = windowPlace_;
        window_.setGeometry(QRect(windowPlace_, ClientSize(zoom, timelineShown_)));
    }
    if (QWindow* w = window_.windowHandle()) w->installEventFilter(this);
}

// The window system's own report of the window's state: the change asked for is through.
void WindowScale::StateChangeReported() {
    if (!stateChanging_) return;
    stateChanging_ = false;
    stateWait_.stop();
    QTimer::singleShot(0, this, [this] { ShowAsChosen(); });
}

bool WindowScale::eventFilter(QObject* watched, QEvent* e) {
    if (watched == window_.windowHandle() && e->type() == QEvent::WindowStateChange &&
        e->spontaneous())
        StateChangeReported();
    if (watched == &window_) {
        // The window is back at its place once the window system reports it there; until
        // then a place reported on the way (a window manager may pass through the screen's
        // corner) is not the player's.
        if (e->type() == QEvent::Move && returning_ && window_.geometry().topLeft() == *returning_)
            returning_.reset();
        // The screen's size is known once the window fills it.
        if (e->type() == QEvent::Resize && shownFullScreen_) ApplyLayout();
    }
    return QObject::eventFilter(watched, e);
}

// Field and START at the factor, the window fitted around them, or in full screen the
// largest factor the screen takes, centred on black.
void WindowScale::ApplyLayout() {
    QPalette pal = window_.palette();
    pal.setColor(QPalette::Window, shownFullScreen_ ? QColor(Qt::black) : kWindowGrey);
    window_.setPalette(pal);
    int factor = Zoom();
    QSize area = ClientSize(factor, timelineShown_);
    if (shownFullScreen_) {
        const QSize screenSize =
            window_.screen() ? window_.screen()->geometry().size() : window_.size();
        factor = FullScreenZoom(screenSize, timelineShown_);
        area = window_.size().expandedTo(ClientSize(factor, timelineShown_));
        window_.setMinimumSize(0, 0);
        window_.setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    } else {
        window_.setFixedSize(area);
    }
    const ClientLayout layout = LayoutAt(factor, area, timelineShown_);
    field_.setGeometry(layout.field);
    field_.SetZoom(factor);
    timeline_.setGeometry(layout.timeline);
    timeline_.SetZoom(factor);
    timeline_.setVisible(timelineShown_);
    start_.setGeometry(layout.start);
    start_.setFont(GameFont(kStartFontPixels * factor, true));
}

} // namespace dorobera
