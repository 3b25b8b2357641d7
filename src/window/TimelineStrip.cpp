/*
 * Draws a replay's position and turns presses and drags on its bar into seek requests. SetState
 * brings a whole snapshot, which paintEvent draws; the mouse handlers leave it alone and only pass
 * PointAt's result to onSeek_, so the mark moves when a later SetState says so. Painting uses
 * field pixels under a scaled painter, while Bar and PointAt use widget pixels already multiplied
 * by zoom_, so the two must stay in step.
 */
#include "window/TimelineStrip.h"

#include "app/Zoom.h"
#include "drawing/GameFont.h"

#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <utility>

namespace dorobera {

namespace {

// The strip's layout in field pixels: the play or pause mark, the time, the speed, the bar.
constexpr int kMarkLeft = 6, kTimeLeft = 20, kTimeWidth = 98, kSpeedLeft = 122, kSpeedWidth = 36,
              kBarLeft = kTimelineBarLeft, kBarRight = kTimelineBarRight, kBarHeight = 8,
              kTextPixels = 12;

const QColor kStripColor(0x30, 0x30, 0x38), kBarColor(0x60, 0x60, 0x6c),
    kPlayedColor(0xf0, 0xc0, 0x30);

} // namespace

TimelineStrip::TimelineStrip(SeekHandler onSeek, QWidget* parent)
    : QWidget(parent), onSeek_(std::move(onSeek)) {
    setFocusPolicy(Qt::NoFocus);
    // Qt then skips erasing the background, so paintEvent has to cover the whole widget itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Without this the strip would appear along with its parent; WindowScale decides when it
    // shows.
    hide();
}

void TimelineStrip::SetState(const State& state) {
    if (state == state_) return;
    state_ = state;
    update();
}

void TimelineStrip::SetZoom(int zoom) {
    // A factor below 1 would collapse the bar, whose width PointAt divides by.
    zoom_ = std::max(1, zoom);
    update();
}

QRect TimelineStrip::Bar() const {
    const int top = (kTimelineHeight - kBarHeight) / 2;
    return {kBarLeft * zoom_, top * zoom_, (kBarRight - kBarLeft) * zoom_, kBarHeight * zoom_};
}

std::size_t TimelineStrip::PointAt(int x) const {
    const QRect bar = Bar();
    // With a bar 200 pixels wide and a length of 1000, an x 50 pixels in gives share 0.25 and
    // point 250.
    const double share = std::clamp(double(x - bar.left()) / bar.width(), 0.0, 1.0);
    return std::size_t(std::lround(share * double(state_.length)));
}

QString TimelineStrip::TimeText(int seconds) {
    // Minutes never roll over into hours: 3725 seconds gives "62:05".
    return QStringLiteral("%1:%2").arg(seconds / 60).arg(seconds % 60, 2, 10, QLatin1Char('0'));
}

void TimelineStrip::paintEvent(QPaintEvent*) {
    QPainter p(this);
    // Filled before scaling, because rect() is already in widget pixels.
    p.fillRect(rect(), kStripColor);
    p.scale(zoom_, zoom_);
    p.setRenderHint(QPainter::Antialiasing, true);
    const int middle = kTimelineHeight / 2;
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    if (state_.paused) {
        p.drawRect(QRectF(kMarkLeft, middle - 5, 3, 10));
        p.drawRect(QRectF(kMarkLeft + 6, middle - 5, 3, 10));
    } else {
        p.drawPolygon(QPolygonF({QPointF(kMarkLeft, middle - 5), QPointF(kMarkLeft + 9, middle),
                                 QPointF(kMarkLeft, middle + 5)}));
    }
    p.setPen(Qt::white);
    p.setFont(GameFont(kTextPixels, true));
    p.drawText(QRect(kTimeLeft, 0, kTimeWidth, kTimelineHeight), Qt::AlignVCenter | Qt::AlignLeft,
               TimeText(state_.second) + QStringLiteral(" / ") + TimeText(state_.seconds));
    p.drawText(QRect(kSpeedLeft, 0, kSpeedWidth, kTimelineHeight), Qt::AlignVCenter | Qt::AlignLeft,
               state_.speed);
    const QRectF bar(kBarLeft, middle - kBarHeight / 2, kBarRight - kBarLeft, kBarHeight);
    p.setPen(Qt::NoPen);
    p.setBrush(kBarColor);
    p.drawRect(bar);
    // An empty replay has length 0 and draws at the start instead of dividing by zero.
    const double share = state_.length ? double(state_.at) / double(state_.length) : 0.0;
    p.setBrush(kPlayedColor);
    p.drawRect(QRectF(bar.left(), bar.top(), bar.width() * share, bar.height()));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(bar.left() + bar.width() * share - 1, bar.top() - 2, 2, bar.height() + 4));
}

// A press on the bar seeks, and the drag that follows it seeks along.
void TimelineStrip::mousePressEvent(QMouseEvent* e) {
    const QRect bar = Bar();
    const int x = e->position().toPoint().x();
    // Only x is tested, so a press above or below the bar counts too.
    if (e->button() != Qt::LeftButton || x < bar.left() || x > bar.right()) return;
    dragging_ = true;
    onSeek_(PointAt(x));
}

void TimelineStrip::mouseMoveEvent(QMouseEvent* e) {
    // The drag must have begun on the bar; past either end PointAt clamps.
    if (dragging_ && (e->buttons() & Qt::LeftButton)) onSeek_(PointAt(e->position().toPoint().x()));
}

void TimelineStrip::mouseReleaseEvent(QMouseEvent* e) {
    if (e->button() == Qt::LeftButton) dragging_ = false;
}

} // namespace dorobera
