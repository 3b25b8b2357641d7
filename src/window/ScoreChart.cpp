/*
 * Draws the score history with plain QPainter calls. SetScores keeps the newest scores and asks
 * for a repaint; paintEvent then takes the scale from ScaleTop, sets the margins from the font,
 * and draws the grid, the hi-score and the scores in that order, later strokes lying over earlier
 * ones.
 */
#include "window/ScoreChart.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace dorobera {

namespace {

constexpr int kGridLines = 4;
const QColor kScoreColour(40, 90, 200);
const QColor kHiScoreColour(200, 50, 40);

} // namespace

ScoreChart::ScoreChart(QWidget* parent) : QWidget(parent) {
    setMinimumSize(320, 160);
    setAccessibleName(tr("Scores of the last rounds"));
}

void ScoreChart::SetScores(std::vector<std::int32_t> scores, std::int32_t hiScore) {
    // Drops from the front, where the oldest are: of 103 scores the first 3 go.
    if (scores.size() > kRounds)
        scores.erase(scores.begin(), scores.end() - std::ptrdiff_t(kRounds));
    scores_ = std::move(scores);
    hiScore_ = hiScore;
    update();
}

// 1, 2 or 5 times a power of ten, times the grid lines: labels a player reads at a glance.
std::int64_t ScoreChart::ScaleTop() const {
    // Starting from at least 1 keeps the result above zero, as paintEvent divides by it.
    std::int64_t most = std::max<std::int64_t>(hiScore_, 1);
    for (std::int32_t s : scores_)
        most = std::max<std::int64_t>(most, s);
    // For 13000, steps of 1000 and 2000 reach only 4000 and 8000, so 5000 is taken and the top is
    // 20000. The largest 32-bit score gives 4000000000, hence the 64-bit arithmetic.
    for (std::int64_t power = 1;; power *= 10)
        for (std::int64_t step : {power, 2 * power, 5 * power})
            if (step * kGridLines >= most) return step * kGridLines;
}

void ScoreChart::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(rect(), palette().base());
    const QFontMetrics fm = p.fontMetrics();
    const std::int64_t top = ScaleTop();
    const int left = fm.horizontalAdvance(QString::number(top)) + 8;
    const QRect plot = rect().adjusted(left, fm.height() / 2 + 2, -8, -fm.height() - 6);

    p.setPen(palette().color(QPalette::Mid));
    for (int i = 0; i <= kGridLines; ++i) {
        const int y = plot.bottom() - plot.height() * i / kGridLines;
        p.drawLine(plot.left(), y, plot.right(), y);
        p.setPen(palette().color(QPalette::Text));
        p.drawText(QRect(0, y - fm.height() / 2, left - 4, fm.height()),
                   Qt::AlignRight | Qt::AlignVCenter, QString::number(top * i / kGridLines));
        p.setPen(palette().color(QPalette::Mid));
    }
    p.setPen(palette().color(QPalette::Text));
    const QRect below(plot.left(), plot.bottom() + 4, plot.width(), fm.height());
    p.drawText(below, Qt::AlignLeft, tr("oldest"));
    p.drawText(below, Qt::AlignRight, tr("latest"));
    // The grid and captions stay, but with no rounds the hi-score line is left out too.
    if (scores_.empty()) {
        p.drawText(plot, Qt::AlignCenter, tr("No round played yet"));
        return;
    }

    // y grows downwards: with a top of 20000, a score of 5000 lies a quarter of the plot's height
    // above its bottom.
    auto yOf = [&](std::int64_t score) {
        return plot.bottom() - double(plot.height()) * double(score) / double(top);
    };
    const double hiY = yOf(hiScore_);
    p.setPen(QPen(kHiScoreColour, 1.5, Qt::DashLine));
    p.drawLine(QPointF(plot.left(), hiY), QPointF(plot.right(), hiY));
    p.drawText(QRectF(plot.left() + 4, hiY - fm.height() - 1, plot.width() - 8, fm.height()),
               Qt::AlignRight | Qt::AlignBottom, tr("hi-score %1").arg(hiScore_));

    // A hundred scores have 99 gaps between them; a single one has none, and the 0.0 avoids
    // dividing by zero and puts it at the left edge.
    const double stepX =
        scores_.size() > 1 ? double(plot.width()) / double(scores_.size() - 1) : 0.0;
    QPainterPath line;
    for (std::size_t i = 0; i < scores_.size(); ++i) {
        const QPointF at(plot.left() + stepX * double(i), yOf(scores_[i]));
        i == 0 ? line.moveTo(at) : line.lineTo(at);
    }
    p.setPen(QPen(kScoreColour, 2));
    p.drawPath(line);
    // Set only after the path is drawn, since drawPath would fill the shape with it. A lone score
    // has no line segment, so its dot is all that shows.
    p.setBrush(kScoreColour);
    for (std::size_t i = 0; i < scores_.size(); ++i)
        p.drawEllipse(QPointF(plot.left() + stepX * double(i), yOf(scores_[i])), 2.5, 2.5);
}

} // namespace dorobera
