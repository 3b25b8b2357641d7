#pragma once
// The play field on screen: shows the cg layer and hands its mouse buttons on.

#include "base/MouseButton.h"

#include <QWidget>
#include <functional>

class QImage;

namespace dorobera {

class FieldView : public QWidget {
  public:
    using ButtonHandler = std::function<void(MouseButton, bool pressed)>;

    FieldView(const QImage& picture, ButtonHandler onButton, QWidget* parent);

    // Another picture from now on (a replay's field); it must outlive the view or the
    // next Show.
    void Show(const QImage& picture);

    // Marks the window draws over the field, never into the game's layers: a steady
    // PAUSE across the field, and a small crossed-out speaker in a corner while muted.
    void SetMarks(bool paused, bool muted);
    bool PausedMark() const { return paused_; }
    bool MutedMark() const { return muted_; }

    // Runs `then` once, from the event loop, after the field is first painted: work the
    // first sight of the title need not wait for.
    void AfterFirstPaint(std::function<void()> then) { afterFirstPaint_ = std::move(then); }

    // The whole factor the field is drawn at: each field pixel a `zoom` x `zoom` block.
    void SetZoom(int zoom);
    int Zoom() const { return zoom_; }
    // Whole device pixels per field pixel at `zoom` on a screen of `devicePixelRatio`,
    // rounded down, so every field pixel is a square of one colour.
    static int PixelScale(int zoom, qreal devicePixelRatio);

  protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

  private:
    void Forward(QMouseEvent* e, bool pressed);

    const QImage* picture_;
    ButtonHandler onButton_;
    std::function<void()> afterFirstPaint_;
    int zoom_ = 1;
    bool paused_ = false;
    bool muted_ = false;
};

} // namespace dorobera
