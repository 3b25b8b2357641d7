/*
 * Turns screen and window sizes into a whole zoom factor and places the client at it. The fitting
 * functions differ only in the room they hand to LargestFitting.
 */
#include "app/Zoom.h"

#include "base/GameRules.h"

#include <algorithm>

namespace dorobera {

namespace {

constexpr int kStartTop = 304, kStartHeight = 29;

int LargestFitting(int width, int height) {
    // Integer division rounds down: 1920 x 1080 gives min(8, 4, 3) = 3. The outer max lifts a zero
    // or negative result to 1.
    return std::max(kLeastZoom,
                    std::min({kMostZoom, width / kClientWidth, height / kClientHeight}));
}

} // namespace

int ClampZoom(int zoom) {
    return std::clamp(zoom, kLeastZoom, kMostZoom);
}

int DefaultZoom(QSize available) {
    return LargestFitting(available.width(), available.height() * 2 / 3);
}

int FullScreenZoom(QSize screen) {
    return LargestFitting(screen.width(), screen.height());
}

int FittingZoom(QSize available, QSize frame) {
    return LargestFitting(available.width() - frame.width(), available.height() - frame.height());
}

QPoint KeptWithin(QRect window, QRect available) {
    // The outer max wins for an oversized window: size 1200 in room 1000 from 0 gives -200, then
    // 0.
    const auto within = [](int at, int size, int from, int room) {
        return std::max(from, std::min(at, from + room - size));
    };
    return {within(window.x(), window.width(), available.x(), available.width()),
            within(window.y(), window.height(), available.y(), available.height())};
}

ClientLayout LayoutAt(int zoom, QSize area) {
    const QSize client = ClientSize(zoom);
    // An area smaller than the client keeps the origin at 0, not negative.
    const QPoint origin(std::max(0, (area.width() - client.width()) / 2),
                        std::max(0, (area.height() - client.height()) / 2));
    return {QRect(origin, QSize(kFieldWidth * zoom, kFieldHeight * zoom)),
            QRect(origin + QPoint(0, kStartTop * zoom),
                  QSize(kClientWidth * zoom, kStartHeight * zoom))};
}

} // namespace dorobera
