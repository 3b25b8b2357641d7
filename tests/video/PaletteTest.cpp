// The GIF's one palette: every colour as it is when there are few enough, else 256
// that keep the colours seen most and give each colour its nearest.

#include "video/Palette.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <set>

namespace dorobera {
namespace {

struct Seen {
    std::uint32_t rgb;
    int pixels;
};

// Feeds each colour as one row of that many equal pixels, three bytes each in the order red,
// green, blue.
ColourCount CountOf(const std::vector<Seen>& seen) {
    ColourCount count;
    for (const Seen& s : seen) {
        std::vector<std::uint8_t> row;
        for (int i = 0; i < s.pixels; ++i)
            row.insert(row.end(),
                       {std::uint8_t(s.rgb >> 16), std::uint8_t(s.rgb >> 8), std::uint8_t(s.rgb)});
        count.Add(row.data(), s.pixels);
    }
    return count;
}

// The squared distance, which orders colours as the true one would and stays in whole numbers.
int Distance(std::uint32_t a, std::uint32_t b) {
    int d = 0;
    for (int shift : {16, 8, 0}) {
        const int delta = int(a >> shift & 0xFF) - int(b >> shift & 0xFF);
        d += delta * delta;
    }
    return d;
}

TEST(Palette, FewColoursAreKeptExactlyAndEachMapsToItself) {
    // The smallest counts, and those just under and exactly at the limit of 256.
    for (const int n : {1, 2, 255, 256}) {
        std::vector<Seen> seen;
        // Green and blue both equal i, so the n colours all differ whatever is done to red: i = 8
        // gives 0x080808 ^ 0x100000 = 0x180808, seen 4 times.
        for (int i = 0; i < n; ++i)
            seen.push_back(
                {(std::uint32_t(i) * 0x010101u) ^ (std::uint32_t(i % 7) << 20), 1 + i % 5});
        Palette palette(CountOf(seen));
        EXPECT_TRUE(palette.Exact()) << n;
        ASSERT_EQ(palette.Colours().size(), std::size_t(n));
        for (const Seen& s : seen)
            EXPECT_EQ(palette.Colours()[palette.IndexOf(s.rgb)], s.rgb) << n;
    }
}

TEST(Palette, ManyColoursKeepTheCommonOnesAndGiveEachItsNearest) {
    // A field of three flat colours, and a gradient of thousands seen a pixel each.
    const std::array<std::uint32_t, 3> flat = {0x2080C0, 0xFFFFFF, 0x103010};
    std::vector<Seen> seen;
    for (const std::uint32_t c : flat)
        seen.push_back({c, 100'000});
    // The multiplier is odd, so the low 24 bits differ for each i and the 5000 colours are
    // distinct.
    for (std::uint32_t i = 0; i < 5000; ++i)
        seen.push_back({(i * 2654435761u) & 0xFFFFFF, 1});
    Palette palette(CountOf(seen));
    EXPECT_FALSE(palette.Exact());
    ASSERT_EQ(palette.Colours().size(), std::size_t(kPaletteSize));
    for (const std::uint32_t c : flat)
        EXPECT_EQ(palette.Colours()[palette.IndexOf(c)], c) << std::hex << c;
    for (const Seen& s : seen) {
        const std::uint32_t given = palette.Colours()[palette.IndexOf(s.rgb)];
        // Above the largest possible distance, 3 x 255 x 255 = 195075.
        int best = 1 << 30;
        for (const std::uint32_t p : palette.Colours())
            best = std::min(best, Distance(s.rgb, p));
        // Distances are compared, not indices, since two palette colours may be equally near.
        ASSERT_EQ(Distance(s.rgb, given), best) << std::hex << s.rgb;
    }
}

} // namespace
} // namespace dorobera
