#pragma once
// Which pixels of each row an ellipse covers. A pixel belongs to the ellipse of a box
// when its centre lies inside the box's inscribed ellipse.

#include <QRect>
#include <QRgb>
#include <array>
#include <cstdint>

namespace dorobera {

// An ellipse in the box from (x1, y1) to (x2, y2), right and bottom exclusive, filled
// and outlined in one color, 0x00BBGGRR.
struct SolidEllipse {
    int x1, y1, x2, y2;
    std::uint32_t bgr;

    bool Empty() const { return x2 <= x1 || y2 <= y1; }
    QRect Box() const { return QRect(QPoint(x1, y1), QPoint(x2 - 1, y2 - 1)); }
};

// The columns of row y that lie in the ellipse, cut to [0, width); false when none do.
bool EllipseRow(const SolidEllipse& e, int y, int width, int& left, int& right);

// A circle in a box of even side has its centre on a pixel corner, and then no pixel
// centre ever lies on its edge or within a thousandth of a pixel of it. So each row of
// such a circle is a run of the same half-width wherever the circle stands, as
// EllipseRow would find it: worked out once per radius, not per row and puff.
class CircleRows {
  public:
    static constexpr int kMostTabledRadius = 160;

    // The one table, built at its first use.
    static const CircleRows& Table();

    static bool Holds(const SolidEllipse& e) {
        const int side = e.x2 - e.x1;
        return side == e.y2 - e.y1 && side % 2 == 0 && side / 2 <= kMostTabledRadius;
    }

    // The half-widths of the top half's rows of a circle of radius r, top row first.
    const std::int16_t* HalfWidths(int r) const { return &halfWidth_[std::size_t(first_[r])]; }

  private:
    CircleRows();

    std::array<int, kMostTabledRadius + 1> first_{};
    std::array<std::int16_t, kMostTabledRadius*(kMostTabledRadius + 1) / 2> halfWidth_{};
};

} // namespace dorobera
