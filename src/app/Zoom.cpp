/*
 * Works out whole-number zoom steps for the game's client area and where its parts lie at a given
 * zoom. The three zoom choosers differ only in the room they hand to LargestFitting.
 */
#include "app/Zoom.h"

#include "base/GameRules.h"

#include <algorithm>

namespace dorobera {

namespace {

constexpr int kStartTop = 304, kStartHeight = 29;

// Integer division rounds down, so a client 400 wide in a room of 1000 gives 2. Room too small,
// even negative once a frame is taken off, still gives kLeastZoom.
int LargestFitting(int width, int height, bool timeline = false) {
    const QSize client = ClientSize(1, timeline);
    return std::max(kLeastZoom,
                    std::min({kMostZoom, width / client.width(), height / client.height()}));
}

} // namespace

int ClampZoom(int zoom) {
    return std::clamp(zoom, kLeastZoom, kMostZoom);
}

int DefaultZoom(QSize available) {
    return LargestFitting(available.width(), available.height() * 2 / 3);
}

int FullScreenZoom(QSize screen, bool timeline) {
    return LargestFitting(screen.width(), screen.height(), timeline);
}

int FittingZoom(QSize available, QSize frame, bool timeline) {
    return LargestFitting(available.width() - frame.width(), available.height() - frame.height(),
                          timeline);
}

// The outer max comes last, so a window larger than the room keeps its left and top edges in view.
// At 900, 300 wide, in a room of 1000 from 0, it moves to 700.
QPoint KeptWithin(QRect window, QRect available) {
    const auto within = [](int at, int size, int from, int room) {
        return std::max(from, std::min(at, from + room - size));
    };
    return {within(window.x(), window.width(), available.x(), available.width()),
            within(window.y(), window.height(), available.y(), available.height())};
}

ClientLayout LayoutAt(int zoom, QSize area, bool timeline) {
    const QSize client = ClientSize(zoom, timeline);
    // An area smaller than the client gives an origin of 0, not a negative one.
    const QPoint origin(std::max(0, (area.width() - client.width()) / 2),
                        std::max(0, (area.height() - client.height()) / 2));
    // The timeline begins right below the field's height, and the start strip moves down by the
    // same amount.
    const int strip = timeline ? kTimelineHeight : 0;
    return {.field = QRect(origin, QSize(kFieldWidth * zoom, kFieldHeight * zoom)),
            .start = QRect(origin + QPoint(0, (kStartTop + strip) * zoom),
                           QSize(kClientWidth * zoom, kStartHeight * zoom)),
            .timeline = timeline ? QRect(origin + QPoint(0, kFieldHeight * zoom),
                                         QSize(kClientWidth * zoom, strip * zoom))
                                 : QRect()};
}

} // namespace dorobera
