#include "drawing/PuffPainter.h"

#include "drawing/Color.h"

#include <algorithm>
#include <utility>

namespace dorobera {

namespace {

// The runs of one row that later ellipses have already painted, sorted, apart from one
// another. Painting a row from the last ellipse back to the first, each one only fills
// what no later one covers: every pixel is written once, to its final color.
class RowCover {
  public:
    // Fills the parts of [left, right] not yet covered; false when the row has more runs
    // than are tracked, and the row must be painted front to back instead.
    bool PaintUnder(QRgb* line, int left, int right, QRgb color) {
        int from = left, first = -1, last = -1, insertAt = count_;
        for (int i = 0; i < count_; ++i) {
            const auto [a, b] = runs_[i];
            if (b < left - 1) continue;
            if (a > right + 1) {
                insertAt = i;
                break;
            }
            if (first < 0) first = i;
            last = i;
            if (a > from) FillRun(line, from, std::min(a - 1, right), color);
            from = std::max(from, b + 1);
        }
        if (from <= right) FillRun(line, from, right, color);
        if (first >= 0) return Merge(first, last, left, right), true;
        if (count_ == int(runs_.size())) return false;
        std::copy_backward(runs_.begin() + insertAt, runs_.begin() + count_,
                           runs_.begin() + count_ + 1);
        runs_[insertAt] = {left, right};
        ++count_;
        return true;
    }

    bool Covers(int width) const { return count_ == 1 && runs_[0] == Run{0, width - 1}; }

  private:
    using Run = std::pair<int, int>;

    void Merge(int first, int last, int left, int right) {
        runs_[first] = {std::min(left, runs_[first].first), std::max(right, runs_[last].second)};
        std::copy(runs_.begin() + last + 1, runs_.begin() + count_, runs_.begin() + first + 1);
        count_ -= last - first;
    }

    std::array<Run, 16> runs_{};
    int count_ = 0;
};

// One ellipse of a batch, ready to give its run on any row it crosses.
struct Puff {
    const SolidEllipse* ellipse;
    int top, bottom;                // the rows it crosses on the layer, bottom exclusive
    const std::int16_t* halfWidths; // a tabled circle's rows, or null
    int centre, radius;
    QRgb color;

    bool Run(int y, int width, int& left, int& right) const {
        if (y < top || y >= bottom) return false;
        if (halfWidths == nullptr) return EllipseRow(*ellipse, y, width, left, right);
        const int k = y - ellipse->y1;
        const int half = halfWidths[std::min(k, 2 * radius - 1 - k)];
        left = std::max(0, centre - half);
        right = std::min(width - 1, centre + half - 1);
        return left <= right;
    }
};

// Paints a batch of at most kMost ellipses onto 32-bit rows.
class PuffPainter {
  public:
    static constexpr std::size_t kMost = 256;

    PuffPainter(std::span<const SolidEllipse> ellipses, int width, int height) : width_(width) {
        for (const SolidEllipse& e : ellipses) {
            if (e.Empty()) continue;
            Puff& p = puffs_[count_++];
            p = {&e, std::max(e.y1, 0), std::min(e.y2, height), nullptr, 0, 0, ToQRgb(e.bgr)};
            if (CircleRows::Holds(e)) {
                p.radius = (e.x2 - e.x1) / 2;
                p.centre = e.x1 + p.radius;
                p.halfWidths = CircleRows::Table().HalfWidths(p.radius);
            }
            top_ = std::min(top_, p.top);
            bottom_ = std::max(bottom_, p.bottom);
        }
    }

    int Top() const { return top_; }
    int Bottom() const { return bottom_; }

    void PaintRow(QRgb* line, int y) const {
        if (!PaintRowBackToFront(line, y)) PaintRowFrontToBack(line, y);
    }

  private:
    bool PaintRowBackToFront(QRgb* line, int y) const {
        RowCover cover;
        for (int i = count_ - 1; i >= 0; --i) {
            int left, right;
            if (!puffs_[i].Run(y, width_, left, right)) continue;
            if (!cover.PaintUnder(line, left, right, puffs_[i].color)) return false;
            if (cover.Covers(width_)) break;
        }
        return true;
    }

    void PaintRowFrontToBack(QRgb* line, int y) const {
        for (int i = 0; i < count_; ++i) {
            int left, right;
            if (puffs_[i].Run(y, width_, left, right)) FillRun(line, left, right, puffs_[i].color);
        }
    }

    std::array<Puff, kMost> puffs_;
    int count_ = 0;
    int width_;
    int top_ = 1 << 30, bottom_ = 0;
};

} // namespace

void PaintPuffs(const PixelRows& rows, Ground& ground, std::span<const SolidEllipse> ellipses) {
    // Leading puffs in the ground's color off what was drawn change nothing.
    while (!ellipses.empty() &&
           ground.Unchanged(ellipses.front().Box(), ToQRgb(ellipses.front().bgr)))
        ellipses = ellipses.subspan(1);
    // Batch after batch, in order, paints what the whole would.
    while (ellipses.size() > PuffPainter::kMost) {
        PaintPuffs(rows, ground, ellipses.first(PuffPainter::kMost));
        ellipses = ellipses.subspan(PuffPainter::kMost);
    }
    const PuffPainter painter(ellipses, rows.Width(), rows.Height());
    for (int y = painter.Top(); y < painter.Bottom(); ++y)
        painter.PaintRow(rows.Line(y), y);
    for (const SolidEllipse& e : ellipses)
        if (!e.Empty()) ground.Touch(e.Box());
}

} // namespace dorobera
