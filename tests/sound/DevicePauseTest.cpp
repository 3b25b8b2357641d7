// The device paused for the quiet: when it pauses, that a run of cues keeps it awake,
// and that waking it for a cue cannot be heard. The mixer without a device stands in
// for a paused one by rendering silence with its clock stopped, so a play that did not wake
// it would be heard late or not at all.
#include "MixRender.h"
#include "WavFixture.h"

#include "sound/WaveMix.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <ostream>
#include <thread>
#include <vector>

namespace dorobera::test {
namespace {

constexpr int kTenth = kRate / 10;
constexpr int kPeriod = 1024; // a device's period at 44.1 kHz, and a render piece
constexpr int kGrace = kRate * WaveMix::kQuietMsBeforePause / 1000;

struct QuietCase {
    const char* name;
    std::vector<int> cuesAt; // periods from the start at which a cue is queued
    int cueFrames;
};

std::ostream& operator<<(std::ostream& os, const QuietCase& c) {
    return os << c.name;
}

// Cues at the given periods, each a tone on channel 0; renders one period at a time
// and pumps after each, as the window's timer would, for `periods` periods. Returns
// the frame at which the device was first found paused, or -1.
int FirstPauseFrame(WaveMix& mix, const Wave tone, const std::vector<int>& cuesAt, int periods) {
    std::vector<std::int16_t> out(2 * kPeriod);
    for (int p = 0; p < periods; ++p) {
        if (std::find(cuesAt.begin(), cuesAt.end(), p) != cuesAt.end()) mix.PlayWave(0, tone);
        mix.Render(out.data(), kPeriod);
        mix.Pump();
        if (mix.DevicePaused()) return (p + 1) * kPeriod;
    }
    return -1;
}

class DevicePauseTimingTest : public ::testing::TestWithParam<QuietCase> {};

// The device pauses once the last play has ended and the grace has passed, with a
// pump or two of slack, and never while a play sounds or between the cues of a run.
TEST_P(DevicePauseTimingTest, PausesOneGraceAfterTheLastPlayEnds) {
    const QuietCase& c = GetParam();
    const auto mix = WaveMix::OpenLoopback(kRate);
    TempFolder dir;
    const Wave tone = mix->OpenWave(dir.Write("t.wav", ConstantTone(c.cueFrames, 3000)));
    const int quietFrom = c.cuesAt.empty() ? 0 : c.cuesAt.back() * kPeriod + c.cueFrames;

    const int paused = FirstPauseFrame(*mix, tone, c.cuesAt, (quietFrom + 3 * kGrace) / kPeriod);
    EXPECT_GE(paused, quietFrom + kGrace);
    EXPECT_LE(paused, quietFrom + kGrace + 2 * kPeriod);
}

INSTANTIATE_TEST_SUITE_P(
    Quiet, DevicePauseTimingTest,
    ::testing::Values(QuietCase{"NothingEverPlayed", {}, kTenth},
                      QuietCase{"OneLongPlay", {0}, 2 * kGrace},
                      // 0.1 s cues every 0.2 s: each gap is shorter than the grace
                      QuietCase{"RunOfCues", {0, 9, 18, 27, 36, 45, 54}, kTenth},
                      QuietCase{"CueLateInTheGrace", {0, 4 + kGrace / kPeriod - 3}, kTenth}),
    [](const ::testing::TestParamInfo<QuietCase>& info) { return info.param.name; });

struct WakeCase {
    const char* name;
    int quietFrames;
    bool pausedBefore;
};

std::ostream& operator<<(std::ostream& os, const WakeCase& c) {
    return os << c.name;
}

class DevicePauseWakeTest : public ::testing::TestWithParam<WakeCase> {};

// A cue after a long silence starts at the first frame mixed after its request, just
// as one on a device that was never paused, and sounds in full.
TEST_P(DevicePauseWakeTest, CueAfterQuietStartsAtItsRequest) {
    const WakeCase& c = GetParam();
    const auto mix = WaveMix::OpenLoopback(kRate);
    TempFolder dir;
    const Wave tone = mix->OpenWave(dir.Write("t.wav", ConstantTone(kTenth, 5000)));

    EXPECT_EQ(SoundingFrames(RenderFrames(*mix, c.quietFrames, kPeriod)), 0);
    ASSERT_EQ(mix->DevicePaused(), c.pausedBefore);
    mix->PlayWave(2, tone);
    EXPECT_FALSE(mix->DevicePaused());

    const std::vector<std::int16_t> out = RenderFrames(*mix, 3 * kTenth, kPeriod);
    EXPECT_EQ(Runs(out), (std::vector<LevelRun>{{0, kTenth, 5000}, {kTenth, 2 * kTenth, 0}}));
}

INSTANTIATE_TEST_SUITE_P(Quiet, DevicePauseWakeTest,
                         ::testing::Values(WakeCase{"Brief", kTenth, false},
                                           WakeCase{"JustShortOfTheGrace", kGrace - kPeriod, false},
                                           WakeCase{"Long", 30 * kRate, true}),
                         [](const ::testing::TestParamInfo<WakeCase>& info) {
                             return info.param.name;
                         });

// A channel still sounding keeps the device awake for the others: pausing it would
// freeze the play half way.
TEST(DevicePause, OneSoundingChannelKeepsTheDeviceAwake) {
    const auto mix = WaveMix::OpenLoopback(kRate);
    TempFolder dir;
    const Wave longTone = mix->OpenWave(dir.Write("long.wav", ConstantTone(3 * kGrace, 2000)));
    const Wave blip = mix->OpenWave(dir.Write("blip.wav", ConstantTone(kTenth, 4000)));
    mix->PlayWave(5, longTone);
    mix->PlayWave(1, blip);
    const std::vector<std::int16_t> out = RenderFrames(*mix, 3 * kGrace, kPeriod);
    EXPECT_FALSE(mix->DevicePaused());
    EXPECT_EQ(Runs(out),
              (std::vector<LevelRun>{{0, kTenth, 6000}, {kTenth, 3 * kGrace - kTenth, 2000}}));
}

// The real device under SDL's dummy driver offers the pause: it is taken once the mixer
// has been quiet, and the device mixes again for the next play.
TEST(DevicePause, DefaultDevicePausesWhenQuietAndWakesForTheNextPlay) {
    const auto mix = WaveMix::Open();
    TempFolder dir;
    const Wave w = mix->OpenWave(dir.Write("t.wav", ConstantTone(kRate / 50, 4000)));
    const auto pumpUntil = [&](auto done) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (!done() && std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            mix->Pump();
        }
    };
    pumpUntil([&] { return mix->DevicePaused(); });
    ASSERT_TRUE(mix->DevicePaused());

    mix->PlayWave(0, w);
    EXPECT_FALSE(mix->DevicePaused());
    pumpUntil([&] { return mix->QueuedPlays(0) == 0; });
    EXPECT_EQ(mix->QueuedPlays(0), 0); // a paused device would hold the play for ever
}

} // namespace
} // namespace dorobera::test
