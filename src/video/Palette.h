#pragma once
// The one palette of a GIF round: every colour the round's pictures show when they have
// at most 256, else 256 chosen by median cut over how often each colour is seen, and the
// nearest of them for each colour.

#include <cstdint>
#include <unordered_map>
#include <vector>

namespace dorobera {

constexpr int kPaletteSize = 256;

// Colours as 0xRRGGBB.
class ColourCount {
  public:
    void Add(const std::uint8_t* rgb, int pixels);
    const std::unordered_map<std::uint32_t, std::uint64_t>& Counts() const { return counts_; }

  private:
    std::unordered_map<std::uint32_t, std::uint64_t> counts_;
};

class Palette {
  public:
    explicit Palette(const ColourCount& seen);

    // At most kPaletteSize colours, 0xRRGGBB.
    const std::vector<std::uint32_t>& Colours() const { return colours_; }
    // Whether every colour seen is in the palette as it is.
    bool Exact() const { return exact_; }
    // The index of the palette's colour nearest to `rgb`.
    std::uint8_t IndexOf(std::uint32_t rgb);

  private:
    std::vector<std::uint32_t> colours_;
    std::unordered_map<std::uint32_t, std::uint8_t> index_;
    bool exact_ = true;
};

} // namespace dorobera
