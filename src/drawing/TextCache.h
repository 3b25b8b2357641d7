#pragma once
// Texts laid out once and stamped many times. The head-up lines change at most once a
// second (the score a little more often) and an effect text keeps its words for its whole
// life, yet every frame measures and draws each of them: shaping a text costs more than
// the rest of its frame. So a text is shaped once, its cell measured and its ink kept as
// a one-bit mask; drawing it again is a copy of that mask in the pen's color. Game texts
// are drawn without smoothing, so their ink is exactly one color and the mask loses
// nothing.
//
// The slots are fixed and allocated once; a new text takes the slot used longest ago.
// A text too long for a key or too large for a mask is not kept: the caller lays it out
// itself. The fonts the texts are shaped in are kept here too.
//
// A game owns one cache for all its layers: a text looks the same on any of them.

#include "drawing/PixelRows.h"

#include <QFont>
#include <QImage>
#include <QRect>
#include <QRgb>
#include <array>
#include <cstdint>
#include <memory>
#include <string_view>

namespace dorobera {

class LaidOutText {
  public:
    static constexpr int kMaxBytes = 48;
    static constexpr int kMaxInkWidth = 256;
    static constexpr int kMaxInkHeight = 48;

    int Advance() const { return advance_; }
    int Height() const { return height_; }
    // The box of the ink of the text drawn with its cell's top-left corner at (x, y).
    QRect Ink(int x, int y) const {
        return QRect(x + inkLeft_, y + inkTop_, inkWidth_, inkHeight_);
    }

    // Writes the ink into the rows with the cell's top-left corner at (x, y), clipped to them.
    void Stamp(const PixelRows& rows, int x, int y, QRgb color) const;

  private:
    friend class TextCache;
    static constexpr int kWordsPerRow = kMaxInkWidth / 64;

    bool Holds(std::string_view text, int pixels, bool bold) const;

    std::array<char, kMaxBytes> bytes_{};
    int length_ = -1; // -1: a free slot
    int pixels_ = 0;
    bool bold_ = false;
    int advance_ = 0;
    int height_ = 0;
    // The ink's bounding box, relative to the cell's top-left corner.
    int inkLeft_ = 0, inkTop_ = 0, inkWidth_ = 0, inkHeight_ = 0;
    std::array<std::uint64_t, kMaxInkHeight * kWordsPerRow> ink_{};
    std::uint64_t lastUse_ = 0;
};

class TextCache {
  public:
    static constexpr int kSlots = 64;

    TextCache();
    ~TextCache();
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;

    // The text in the game's face, laid out now if it is not kept yet; null when it
    // cannot be kept.
    const LaidOutText* Find(std::string_view text, int pixels, bool bold);

    // The game's face (GameFont), built once for each size and weight so that a frame
    // sets fonts without building new ones.
    const QFont& Font(int pixels, bool bold);

    // How many texts have been shaped so far: what a test watches to see a text shaped once.
    int Layouts() const { return layouts_; }

  private:
    struct KeptFont {
        int pixels = 0;
        bool bold = false;
        QFont font;
    };
    // More than the handful of sizes the game uses; once they are all taken, the last
    // one is built again for each size that is not kept.
    static constexpr int kFonts = 32;

    void Open();
    LaidOutText* Lookup(std::string_view text, int pixels, bool bold);
    LaidOutText& SlotToReuse();
    bool LayOut(LaidOutText& slot, std::string_view text, int pixels, bool bold, const QFont& font);

    std::unique_ptr<std::array<LaidOutText, kSlots>> slots_;
    QImage scratch_; // where a new text is shaped, before its ink is read back
    std::uint64_t clock_ = 0;
    int layouts_ = 0;
    std::array<KeptFont, kFonts> fonts_;
    int fontsUsed_ = 0;
};

} // namespace dorobera
