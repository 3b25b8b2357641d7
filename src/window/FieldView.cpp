#include "window/FieldView.h"

#include <QMouseEvent>
#include <QPainter>
#include <QTimer>
#include <cmath>
#include <utility>

namespace dorobera {

FieldView::FieldView(const QImage& picture, ButtonHandler onButton, QWidget* parent)
    : QWidget(parent), picture_(&picture), onButton_(std::move(onButton)) {
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

int FieldView::PixelScale(qreal devicePixelRatio) {
    return std::max(1, int(std::floor(devicePixelRatio + 1e-6)));
}

void FieldView::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const qreal dpr = devicePixelRatioF();
    const int scale = PixelScale(dpr);
    if (std::abs(dpr - scale) > 1e-6) p.fillRect(rect(), Qt::black);
    // Work in device pixels and blow each field pixel up to a whole square of them.
    p.scale(1.0 / dpr, 1.0 / dpr);
    p.setRenderHint(QPainter::SmoothPixmapTransform, false);
    p.drawImage(QRect(0, 0, picture_->width() * scale, picture_->height() * scale), *picture_);
    if (afterFirstPaint_) QTimer::singleShot(0, this, std::exchange(afterFirstPaint_, nullptr));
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
