#pragma once
// Colors are written 0x00BBGGRR throughout the game (0x0000FF is red); this is the
// one place they turn into Qt's 0xAARRGGBB.

#include <QRgb>
#include <cstdint>

namespace dorobera {

constexpr QRgb ToQRgb(std::uint32_t bgr) {
    const std::uint32_t r = bgr & 0xff, g = (bgr >> 8) & 0xff, b = (bgr >> 16) & 0xff;
    return 0xff000000u | (r << 16) | (g << 8) | b;
}

constexpr std::uint32_t FromQRgb(QRgb rgb) {
    const std::uint32_t r = (rgb >> 16) & 0xff, g = (rgb >> 8) & 0xff, b = rgb & 0xff;
    return (b << 16) | (g << 8) | r;
}

} // namespace dorobera
