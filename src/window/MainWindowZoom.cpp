// The main window's size: the whole-number zoom of the client in a window, and full
// screen with the client centred on black.

#include "window/MainWindow.h"

#include "window/FieldView.h"
#include "window/Zoom.h"

#include <QPushButton>
#include <QResizeEvent>
#include <QScreen>

namespace dorobera {

namespace {

const QColor kWindowGrey(0xd4, 0xd0, 0xc8);
constexpr int kStartFontPixels = 15;

} // namespace

void TForm1::SetZoom(int zoom) {
    zoom = ClampZoom(zoom);
    if (zoom == zoom_) return;
    zoom_ = zoom;
    if (!fullScreen_) ApplyLayout();
    ChoicesChanged();
}

void TForm1::SetFullScreen(bool on) {
    if (on == fullScreen_) return;
    fullScreen_ = on;
    if (on) {
        windowPlace_ = geometry().topLeft();
        ApplyLayout();
        showFullScreen();
    } else {
        showNormal();
        ApplyLayout();
        setGeometry(QRect(windowPlace_, size()));
    }
    ChoicesChanged();
}

void TForm1::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    if (fullScreen_) ApplyLayout(); // the screen's size is known once the window fills it
}

// Field and START at the factor, the window fitted around them, or in full screen the
// largest factor the screen takes, centred on black.
void TForm1::ApplyLayout() {
    QPalette pal = palette();
    pal.setColor(QPalette::Window, fullScreen_ ? QColor(Qt::black) : kWindowGrey);
    setPalette(pal);
    int factor = zoom_;
    QSize area(kClientWidth * zoom_, kClientHeight * zoom_);
    if (fullScreen_) {
        const QSize screenSize = screen() ? screen()->geometry().size() : size();
        factor = FullScreenZoom(screenSize);
        area = size().expandedTo(QSize(kClientWidth * factor, kClientHeight * factor));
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

void TForm1::ChoicesChanged() {
    if (choicesChanged) choicesChanged();
}

} // namespace dorobera
