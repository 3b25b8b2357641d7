/*
 * Reduces the colours of a set of pictures to at most 256 and maps any colour to one of them.
 * ColourCount gathers how often each colour occurs, and Palette either takes those colours as they
 * are or shrinks them by median cut. Counting has to be finished before the Palette is built,
 * since it reads the counts only in its constructor. IndexOf then answers from a map that it fills
 * as new colours are asked for.
 */
#include "video/Palette.h"

#include <algorithm>
#include <array>
#include <utility>

namespace dorobera {

namespace {

// Channel 0 is red, 1 green and 2 blue: 0x123456 gives 0x12, 0x34 and 0x56 through shifts of 16, 8
// and 0.
int Channel(std::uint32_t rgb, int c) {
    return int(rgb >> (16 - 8 * c)) & 0xFF;
}

using Seen = std::pair<std::uint32_t, std::uint64_t>;

struct Box {
    std::vector<Seen> colours;
    // The channel whose values spread widest, and how wide.
    std::pair<int, int> Widest() const {
        // Starting at -1 lets a spread of 0 count, and a tie keeps the earlier channel. The box
        // must not be empty, because lo and hi are dereferenced.
        std::pair<int, int> best{0, -1};
        for (int c = 0; c < 3; ++c) {
            const auto [lo, hi] = std::minmax_element(
                colours.begin(), colours.end(), [c](const Seen& a, const Seen& b) {
                    return Channel(a.first, c) < Channel(b.first, c);
                });
            const int spread = Channel(hi->first, c) - Channel(lo->first, c);
            if (spread > best.second) best = {c, spread};
        }
        return best;
    }
    std::uint32_t Mean() const {
        std::array<double, 3> sum{};
        double weight = 0;
        for (const auto& [rgb, n] : colours) {
            for (int c = 0; c < 3; ++c)
                sum[std::size_t(c)] += double(Channel(rgb, c)) * double(n);
            weight += double(n);
        }
        std::uint32_t mean = 0;
        // Each channel is weighted by pixel count and rounded to nearest: 10 seen three times and
        // 20 seen once average 12.5, which is stored as 13.
        for (int c = 0; c < 3; ++c)
            mean = (mean << 8) | std::uint32_t(sum[std::size_t(c)] / weight + 0.5);
        return mean;
    }
};

// Splits the box of widest spread at the median of its pixels, until there are enough.
std::vector<std::uint32_t> MedianCut(std::vector<Seen> all) {
    std::vector<Box> boxes{{std::move(all)}};
    while (boxes.size() < std::size_t(kPaletteSize)) {
        // An index one past the end stands for no box picked. Colours are distinct, so a box with
        // two or more has a spread above 0 and can be split.
        std::size_t pick = boxes.size();
        int widest = 0;
        for (std::size_t i = 0; i < boxes.size(); ++i) {
            if (boxes[i].colours.size() < 2) continue;
            if (const int spread = boxes[i].Widest().second; spread > widest)
                widest = spread, pick = i;
        }
        if (pick == boxes.size()) break;
        Box& box = boxes[pick];
        const int c = box.Widest().first;
        std::sort(box.colours.begin(), box.colours.end(), [c](const Seen& a, const Seen& b) {
            return Channel(a.first, c) < Channel(b.first, c);
        });
        std::uint64_t total = 0;
        for (const Seen& s : box.colours)
            total += s.second;
        std::uint64_t half = 0;
        std::size_t cut = 0;
        // Stops short of the last colour so the upper box is never empty, and the max below keeps
        // the lower one from being empty. Counts 5, 1, 1, 1 (half of 8 is 4) stop at 0, raised to
        // 1; counts 1, 1, 1, 5 stop at 3.
        while (cut + 1 < box.colours.size() && half + box.colours[cut].second < total / 2)
            half += box.colours[cut++].second;
        cut = std::max<std::size_t>(cut, 1);
        Box upper{{box.colours.begin() + std::ptrdiff_t(cut), box.colours.end()}};
        // Shrunk before the push_back, which may move the boxes and leave this reference dangling.
        box.colours.resize(cut);
        boxes.push_back(std::move(upper));
    }
    std::vector<std::uint32_t> colours;
    for (const Box& b : boxes)
        colours.push_back(b.Mean());
    return colours;
}

} // namespace

void ColourCount::Add(const std::uint8_t* rgb, int pixels) {
    // Real colours use 24 bits, so this value matches none and the first pixel sets the pointer.
    // The pointer stays good as the map grows, since unordered_map does not move its elements.
    std::uint32_t last = 0xFFFFFFFF;
    std::uint64_t* count = nullptr;
    for (int i = 0; i < pixels; ++i, rgb += 3) {
        const std::uint32_t c = std::uint32_t(rgb[0]) << 16 | std::uint32_t(rgb[1]) << 8 | rgb[2];
        if (c != last) count = &counts_[c], last = c; // runs of one colour are the rule
        ++*count;
    }
}

Palette::Palette(const ColourCount& seen) {
    std::vector<Seen> all(seen.Counts().begin(), seen.Counts().end());
    std::sort(all.begin(), all.end()); // the same palette every run
    if (all.size() <= std::size_t(kPaletteSize)) {
        // Filling the index here means IndexOf finds every counted colour at once, without a
        // search.
        for (const Seen& s : all) {
            index_[s.first] = std::uint8_t(colours_.size());
            colours_.push_back(s.first);
        }
        return;
    }
    exact_ = false;
    colours_ = MedianCut(std::move(all));
}

std::uint8_t Palette::IndexOf(std::uint32_t rgb) {
    if (const auto at = index_.find(rgb); at != index_.end()) return at->second;
    std::size_t best = 0;
    // Larger than any real distance, which is at most 3 * 255 * 255 = 195075. On a tie the lower
    // index wins.
    int bestDistance = 1 << 30;
    for (std::size_t i = 0; i < colours_.size(); ++i) {
        int d = 0;
        for (int c = 0; c < 3; ++c) {
            const int delta = Channel(rgb, c) - Channel(colours_[i], c);
            d += delta * delta;
        }
        if (d < bestDistance) bestDistance = d, best = i;
    }
    // Remembered, so the search over the palette runs once per distinct colour and not once per
    // pixel.
    return index_[rgb] = std::uint8_t(best);
}

} // namespace dorobera
