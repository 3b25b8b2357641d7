#pragma once
// What a layer knows of its own pixels: the color it was last filled with all over (its
// ground) and a box around everything drawn on it since. Every pixel outside that box
// has the ground's color, so filling with the ground only needs to reach into the box, a
// puff of the ground's color off the box changes nothing, and an OR of a layer with a
// black ground only needs what is in the box. Without a ground, nothing is known.

#include <QRect>
#include <QRgb>
#include <optional>

namespace dorobera {

class Ground {
  public:
    explicit Ground(const QRect& layer) : layer_(layer) {}

    // The whole layer filled with `color`: nothing drawn on it since.
    void Fill(QRgb color) {
        color_ = color;
        touched_ = QRect();
    }
    // Nothing known until the next fill.
    void Forget() { color_.reset(); }
    // Something drawn within `rect`; what of it lies on the layer may now differ.
    void Touch(const QRect& rect) { touched_ |= rect & layer_; }
    void TouchAll() { touched_ = layer_; }

    bool Is(QRgb color) const { return color_ == color; }
    bool IsBlack() const { return color_ && (*color_ & 0x00ffffff) == 0; }
    // The box around all drawn since the fill: where the layer may differ from the ground.
    const QRect& Touched() const { return touched_; }
    // Whether painting `box` all in `color` would leave every pixel as it is.
    bool Unchanged(const QRect& box, QRgb color) const {
        return Is(color) && !box.intersects(touched_);
    }

  private:
    QRect layer_;
    std::optional<QRgb> color_;
    QRect touched_;
};

} // namespace dorobera
