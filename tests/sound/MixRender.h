#pragma once
// Renders a mixer without a device into memory and reads the result back as runs of one
// level, so a test can say "4410 frames at 4000, then 4410 at 6000, then silence".

#include "sound/WaveMix.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <ostream>
#include <vector>

namespace dorobera::test {

constexpr int kRate = 44100;

struct LevelRun {
    int start;
    int length;
    int level; // left channel, mean over the run: the mixer dithers by a step or so
    bool operator==(const LevelRun&) const = default;
};

inline std::ostream& operator<<(std::ostream& os, const LevelRun& r) {
    return os << "{" << r.start << ", " << r.length << ", " << r.level << "}";
}

// Renders in device-sized pieces and pumps in between, as the window would.
inline std::vector<std::int16_t> RenderFrames(WaveMix& mix, int frames, int piece = 1024) {
    std::vector<std::int16_t> out(size_t(frames) * 2);
    for (int done = 0; done < frames; done += piece) {
        const int n = std::min(piece, frames - done);
        mix.Render(out.data() + size_t(done) * 2, n);
        mix.Pump();
    }
    return out;
}

// Left-channel runs whose samples stay within `tolerance` of the run's first sample.
inline std::vector<LevelRun> Runs(const std::vector<std::int16_t>& stereo, int tolerance = 2) {
    std::vector<LevelRun> runs;
    long long sum = 0;
    int first = 0;
    auto close = [&] {
        if (!runs.empty())
            runs.back().level =
                int((sum + (sum >= 0 ? 1 : -1) * runs.back().length / 2) / runs.back().length);
    };
    for (size_t i = 0; i < stereo.size() / 2; ++i) {
        const int v = stereo[2 * i];
        if (!runs.empty() && std::abs(v - first) <= tolerance) {
            ++runs.back().length;
            sum += v;
            continue;
        }
        close();
        runs.push_back({int(i), 1, v});
        first = v;
        sum = v;
    }
    close();
    return runs;
}

// Every left sample of frames [from, to) within 2 of `level`.
inline ::testing::AssertionResult HoldsLevel(const std::vector<std::int16_t>& stereo, int from,
                                             int to, int level) {
    for (int i = from; i < to; ++i) {
        if (size_t(2 * i) >= stereo.size())
            return ::testing::AssertionFailure() << "render ends at frame " << stereo.size() / 2;
        if (std::abs(stereo[size_t(2 * i)] - level) > 2)
            return ::testing::AssertionFailure()
                   << "frame " << i << " is " << stereo[size_t(2 * i)] << ", not " << level;
    }
    return ::testing::AssertionSuccess();
}

// Frames whose left sample is louder than `threshold`.
inline int SoundingFrames(const std::vector<std::int16_t>& stereo, int threshold = 100) {
    int n = 0;
    for (size_t i = 0; i < stereo.size() / 2; ++i)
        n += std::abs(stereo[2 * i]) > threshold;
    return n;
}

} // namespace dorobera::test
