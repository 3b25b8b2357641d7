#pragma once
// The strip under the field while a replay is shown: whether it plays or stands, the time
// it stands at and its length, the speed, and a bar of the whole round. A click on the bar,
// or a drag along it, asks for the point under the mouse. It is the window's own drawing,
// never the game's layers; its layout is in field pixels, drawn at the window's zoom.

#include <QString>
#include <QWidget>

#include <cstddef>
#include <functional>

namespace dorobera {

class TimelineStrip : public QWidget {
  public:
    using SeekHandler = std::function<void(std::size_t point)>;

    // What the strip shows: the point and the length in game-timer events, the seconds.
    struct State {
        std::size_t at = 0, length = 0;
        int second = 0, seconds = 0;
        QString speed;
        bool paused = false;
        bool operator==(const State&) const = default;
    };

    TimelineStrip(SeekHandler onSeek, QWidget* parent);

    void SetState(const State& state);
    const State& Shown() const { return state_; }
    void SetZoom(int zoom);

    // The bar, in the strip's own coordinates at its zoom.
    QRect Bar() const;
    // The point a mouse at `x` (the strip's coordinates) asks for: the bar's left end is
    // the START, its right end the end; beyond either end, that end.
    std::size_t PointAt(int x) const;
    // "0:07", "1:01".
    static QString TimeText(int seconds);

  protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

  private:
    SeekHandler onSeek_;
    State state_;
    int zoom_ = 1;
    bool dragging_ = false;
};

} // namespace dorobera
