#pragma once
// The whole-number factors the client is drawn at: every field pixel an N x N block of
// one colour. In a window the player chooses N; full screen takes the largest that fits.

#include <QPoint>
#include <QRect>
#include <QSize>

namespace dorobera {

inline constexpr int kClientWidth = 401, kClientHeight = 333;
inline constexpr int kLeastZoom = 1, kMostZoom = 8;
// The strip under the field that shows where a replay stands, while one is shown, and
// the bar along it that stands for the whole round, in field pixels from its left.
inline constexpr int kTimelineHeight = 20;
inline constexpr int kTimelineBarLeft = 162, kTimelineBarRight = kClientWidth - 8;

// The client at `zoom`, taller by the strip when `timeline`.
inline QSize ClientSize(int zoom, bool timeline = false) {
    return {kClientWidth * zoom, (kClientHeight + (timeline ? kTimelineHeight : 0)) * zoom};
}

// With no choice of the player's: the largest factor whose window fits within two
// thirds of the screen's available height, and its width (1 on 1024 x 768, 2 on 1080p,
// 4 on a 4K screen at scale 1).
int DefaultZoom(QSize available);
// The largest factor at which the whole client fits `screen`; at least 1.
int FullScreenZoom(QSize screen, bool timeline = false);
// The largest factor at which the window, its client with `frame` around it (the window
// manager's title and borders), fits `available`; at least 1.
int FittingZoom(QSize available, QSize frame, bool timeline = false);
int ClampZoom(int zoom);

// Where a window whose frame is `window` stands once moved the least way that puts it
// wholly within `available`; one too large for it stands at its top left.
QPoint KeptWithin(QRect window, QRect available);

// Where the field and START stand at `zoom` in an area of `area`, the client centred in it;
// with `timeline`, the strip between them (otherwise its rectangle is empty).
struct ClientLayout {
    QRect field;
    QRect start;
    QRect timeline;
};
ClientLayout LayoutAt(int zoom, QSize area, bool timeline = false);

} // namespace dorobera
