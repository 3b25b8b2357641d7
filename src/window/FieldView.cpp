#include "window/FieldView.h"

#include "base/GameRules.h"
#include "drawing/GameFont.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>
#include <cmath>
#include <utility>

namespace dorobera {

namespace {

// A dark band across the middle of the field with PAUSE in white: readable over any
// picture, and steady, so it cannot be taken for the game's own blinking texts.
void DrawPauseMark(QPainter& p, const QRect& field) {
    const QRect band(field.left(), field.center().y() - 28, field.width(), 56);
    p.fillRect(band, QColor(0, 0, 0, 170));
    p.setPen(Qt::white);
    p.setFont(GameFont(36, true));
    p.drawText(band, Qt::AlignCenter, QCoreApplication::translate("Field", "PAUSE"));
}

// A speaker with a cross, in the bottom left corner, clear of the head-up display and
// the gauge.
void DrawMuteMark(QPainter& p, const QRect& field) {
    const QPoint at = field.bottomLeft() + QPoint(6, -24);
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(Qt::white);
    const QPolygon speaker({at + QPoint(0, 6), at + QPoint(5, 6), at + QPoint(11, 1),
                            at + QPoint(11, 17), at + QPoint(5, 12), at + QPoint(0, 12)});
    p.drawPolygon(speaker);
    p.setPen(QPen(QColor(0xe0, 0x20, 0x20), 3, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(at + QPoint(15, 4), at + QPoint(24, 14));
    p.drawLine(at + QPoint(24, 4), at + QPoint(15, 14));
}

} // namespace

FieldView::FieldView(const QImage& picture, ButtonHandler onButton, QWidget* parent)
    : QWidget(parent), picture_(&picture), onButton_(std::move(onButton)) {
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

int FieldView::PixelScale(int zoom, qreal devicePixelRatio) {
    return std::max(1, int(std::floor(zoom * devicePixelRatio + 1e-6)));
}

void FieldView::SetZoom(int zoom) {
    zoom_ = zoom;
    update();
}

void FieldView::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const qreal dpr = devicePixelRatioF();
    const int scale = PixelScale(zoom_, dpr);
    if (std::abs(zoom_ * dpr - scale) > 1e-6) p.fillRect(rect(), Qt::black);
    // Work in device pixels and blow each field pixel up to a whole square of them.
    p.scale(1.0 / dpr, 1.0 / dpr);
    p.setRenderHint(QPainter::SmoothPixmapTransform, false);
    p.drawImage(QRect(0, 0, picture_->width() * scale, picture_->height() * scale), *picture_);
    p.resetTransform();
    p.scale(zoom_, zoom_);
    const QRect field(0, 0, kFieldWidth, kFieldHeight);
    if (paused_) DrawPauseMark(p, field);
    if (muted_) DrawMuteMark(p, field);
    if (afterFirstPaint_) QTimer::singleShot(0, this, std::exchange(afterFirstPaint_, nullptr));
}

void FieldView::SetMarks(bool paused, bool muted) {
    if (paused == paused_ && muted == muted_) return;
    paused_ = paused;
    muted_ = muted;
    update();
}

void FieldView::Show(const QImage& picture) {
    picture_ = &picture;
    update();
}

void FieldView::Forward(QMouseEvent* e, bool pressed) {
    switch (e->button()) {
    case Qt::LeftButton:
        onButton_(MouseButton::Left, pressed);
        break;
    case Qt::RightButton:
        onButton_(MouseButton::Right, pressed);
        break;
    case Qt::MiddleButton:
        onButton_(MouseButton::Middle, pressed);
        break;
    default:
        break;
    }
}

void FieldView::mousePressEvent(QMouseEvent* e) {
    Forward(e, true);
}
void FieldView::mouseReleaseEvent(QMouseEvent* e) {
    Forward(e, false);
}

} // namespace dorobera
