/*
 * Works out whole zoom factors from screen sizes and places the field and START at a given factor.
 */
#include "window/Zoom.h"

#include "base/GameRules.h"

#include <algorithm>

namespace dorobera {

namespace {

constexpr int kStartTop = 304, kStartHeight = 29;

int LargestFitting(int width, int height) {
    // Whole division rounds down and the tighter side decides; a screen too small for kLeastZoom
    // still gets it.
    return std::max(kLeastZoom,
                    std::min({kMostZoom, width / kClientWidth, height / kClientHeight}));
}

} // namespace

int ClampZoom(int zoom) {
    return std::clamp(zoom, kLeastZoom, kMostZoom);
}

int DefaultZoom(QSize available) {
    // Only two thirds of the height count, 720 of 1080 for instance.
    return LargestFitting(available.width(), available.height() * 2 / 3);
}

int FullScreenZoom(QSize screen) {
    return LargestFitting(screen.width(), screen.height());
}

ClientLayout LayoutAt(int zoom, QSize area) {
    const QSize client(kClientWidth * zoom, kClientHeight * zoom);
    // An area smaller than the client puts the origin at 0, so the top left corner stays in view.
    const QPoint origin(std::max(0, (area.width() - client.width()) / 2),
                        std::max(0, (area.height() - client.height()) / 2));
    return {QRect(origin, QSize(kFieldWidth * zoom, kFieldHeight * zoom)),
            QRect(origin + QPoint(0, kStartTop * zoom),
                  QSize(kClientWidth * zoom, kStartHeight * zoom))};
}

} // namespace dorobera
