#pragma once
// The scores of the player's last rounds as a line, oldest on the left, with the
// hi-score as a dashed line across: a small painter of its own, which opens at once and
// pulls in no chart library.

#include <QCoreApplication>
#include <QWidget>

#include <cstdint>
#include <vector>

namespace dorobera {

class ScoreChart : public QWidget {
    Q_DECLARE_TR_FUNCTIONS(ScoreChart)

  public:
    static constexpr std::size_t kRounds = 100; // the most rounds the chart shows

    explicit ScoreChart(QWidget* parent = nullptr);

    // The scores in the order played (only the last kRounds are drawn) and the hi-score.
    void SetScores(std::vector<std::int32_t> scores, std::int32_t hiScore);
    const std::vector<std::int32_t>& Scores() const { return scores_; }
    std::int32_t HiScore() const { return hiScore_; }
    // The highest value on the vertical scale: a round number at or above every score
    // and the hi-score.
    std::int64_t ScaleTop() const;

  protected:
    void paintEvent(QPaintEvent* e) override;

  private:
    std::vector<std::int32_t> scores_;
    std::int32_t hiScore_ = 0;
};

} // namespace dorobera
