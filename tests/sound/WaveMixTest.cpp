// The mixer's channels, rendered into memory without a device: order and length of plays
// on one channel, mixing across channels, freeing, the queue bound, reclaiming, and
// a mixer opened on one thread used on another.
#include "MixRender.h"
#include "WavFixture.h"

#include "base/GameRules.h"
#include "sound/WaveMix.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <thread>

namespace dorobera::test {
namespace {

constexpr int kTenth = kRate / 10; // 0.1 s of frames

class WaveMixTest : public ::testing::Test {
  protected:
    std::unique_ptr<WaveMix> mix = WaveMix::OpenLoopback(kRate);
    TempFolder dir;

    Wave Tone(std::int16_t level, int frames = kTenth) {
        const std::string name = "tone" + std::to_string(++files_) + ".wav";
        return mix->OpenWave(dir.Write(name, ConstantTone(frames, level)));
    }

    // Renders `frames` and returns the level runs, with the silence at the end cut off.
    std::vector<LevelRun> Sounding(int frames, int piece = 1024) {
        std::vector<LevelRun> runs = Runs(RenderFrames(*mix, frames, piece));
        if (!runs.empty() && std::abs(runs.back().level) <= 2) runs.pop_back();
        return runs;
    }

  private:
    int files_ = 0;
};

TEST_F(WaveMixTest, PlaysOnOneChannelSoundOneAfterAnotherEachInFull) {
    mix->PlayWave(0, Tone(4000));
    mix->PlayWave(0, Tone(6000));
    std::vector<std::int16_t> out = RenderFrames(*mix, 1000);
    // A play queued while the channel is busy waits for the ones before it.
    mix->PlayWave(0, Tone(-5000));
    const std::vector<std::int16_t> rest = RenderFrames(*mix, 4 * kTenth);
    out.insert(out.end(), rest.begin(), rest.end());
    EXPECT_EQ(Runs(out), (std::vector<LevelRun>{{0, kTenth, 4000},
                                                {kTenth, kTenth, 6000},
                                                {2 * kTenth, kTenth, -5000},
                                                {3 * kTenth, 1000 + kTenth, 0}}));
}

TEST_F(WaveMixTest, ChannelThatRanDryPlaysOnlyTheNewPlay) {
    mix->PlayWave(3, Tone(4000));
    RenderFrames(*mix, 2 * kTenth);
    // The source stopped with the first play still attached; it must not sound again.
    mix->PlayWave(3, Tone(6000));
    EXPECT_EQ(Sounding(3 * kTenth), (std::vector<LevelRun>{{0, kTenth, 6000}}));
}

TEST_F(WaveMixTest, ChannelsSoundTogether) {
    mix->PlayWave(4, Tone(4000));
    mix->PlayWave(5, Tone(10000, kTenth / 2));
    EXPECT_EQ(Sounding(2 * kTenth),
              (std::vector<LevelRun>{{0, kTenth / 2, 14000}, {kTenth / 2, kTenth / 2, 4000}}));
}

// Channels whose sum leaves the 16-bit range are held at its ends, never wrapped round
// to the other sign (a loud crack), and the mix is exact again once they fit.
TEST_F(WaveMixTest, ALoudMixIsClippedNotWrapped) {
    for (int k = 0; k < 3; ++k)
        mix->PlayWave(k, Tone(20000));
    mix->PlayWave(3, Tone(-20000, kTenth / 2));
    mix->PlayWave(4, Tone(-20000, kTenth / 2));
    mix->PlayWave(5, Tone(-20000, kTenth / 2));
    mix->PlayWave(5, Tone(-32000, kTenth / 2));
    EXPECT_EQ(Runs(RenderFrames(*mix, kTenth)),
              (std::vector<LevelRun>{{0, kTenth / 2, 0}, {kTenth / 2, kTenth / 2, 28000}}));
    for (int k = 0; k < 2; ++k)
        mix->PlayWave(k, Tone(30000));
    for (int k = 2; k < 5; ++k)
        mix->PlayWave(k, Tone(-32000, kTenth / 2));
    EXPECT_EQ(Runs(RenderFrames(*mix, kTenth)),
              (std::vector<LevelRun>{{0, kTenth / 2, -32768}, {kTenth / 2, kTenth / 2, 32767}}));
}

TEST_F(WaveMixTest, FreeWaveRemovesItsPlaysEverywhereAndTheOthersGoOn) {
    const Wave a = Tone(1000), b = Tone(2000), c = Tone(3000), d = Tone(8000);
    for (Wave w : {a, b, a, c})
        mix->PlayWave(0, w);
    for (Wave w : {b, d})
        mix->PlayWave(1, w);
    RenderFrames(*mix, 1000, 1000);

    mix->FreeWave(b); // queued on channel 0, sounding on channel 1
    EXPECT_EQ(mix->LiveBufferCount(), 3);
    EXPECT_THROW(mix->PlayWave(0, b), EWaveMixError);

    // Channel 0 keeps A sounding from where it was, without a break, then A, then C;
    // channel 1 goes straight on to D.
    const std::vector<std::int16_t> out = RenderFrames(*mix, 4 * kTenth, 256);
    EXPECT_TRUE(HoldsLevel(out, 0, kTenth, 9000));
    EXPECT_TRUE(HoldsLevel(out, kTenth, 2 * kTenth - 1000, 1000));
    EXPECT_TRUE(HoldsLevel(out, 2 * kTenth - 1000, 3 * kTenth - 1000, 3000));
    EXPECT_TRUE(HoldsLevel(out, 3 * kTenth - 1000, 4 * kTenth, 0));
}

TEST_F(WaveMixTest, ChannelHoldsABoundedNumberOfPlays) {
    const Wave w = Tone(4000, 100);
    for (int i = 0; i < WaveMix::kMaxQueuedPlays; ++i)
        mix->PlayWave(2, w);
    EXPECT_THROW(mix->PlayWave(2, w), EWaveMixError);
    mix->PlayWave(3, w); // another channel has room of its own

    // The refused play was not queued: exactly the bound's worth sounds.
    const std::vector<std::int16_t> out = RenderFrames(*mix, WaveMix::kMaxQueuedPlays * 100 + 1000);
    EXPECT_EQ(SoundingFrames(out), WaveMix::kMaxQueuedPlays * 100);
    EXPECT_EQ(mix->QueuedPlays(2), 0);
    mix->PlayWave(2, w); // room again once the plays have ended
}

// All channels together hold at most kMaxQueuedSeconds of sound; a play beyond it is
// refused like one beyond a full channel, and there is room again once plays end.
// A low output rate keeps the long fixture small.
TEST(WaveMixBound, ChannelsTogetherHoldABoundedLengthOfSound) {
    constexpr int kLowRate = 8000;
    constexpr int kThird = WaveMix::kMaxQueuedSeconds / 3;
    const auto mix = WaveMix::OpenLoopback(kLowRate);
    TempFolder dir;
    const Wave third =
        mix->OpenWave(dir.Write("long.wav", ConstantTone(kThird * kLowRate, 2000, 1, kLowRate)));
    const Wave blip = mix->OpenWave(dir.Write("blip.wav", ConstantTone(80, 2000, 1, kLowRate)));
    mix->PlayWave(0, third);
    mix->PlayWave(0, third); // waits its turn, but counts
    mix->PlayWave(1, blip);
    EXPECT_THROW(mix->PlayWave(2, third), EWaveMixError); // one blip too many
    mix->PlayWave(2, mix->OpenWave(dir.Write(
                         "fill.wav", ConstantTone(kThird * kLowRate - 80, 2000, 1, kLowRate))));
    EXPECT_THROW(mix->PlayWave(3, blip), EWaveMixError); // exactly full
    EXPECT_EQ(mix->QueuedPlays(3), 0);

    RenderFrames(*mix, kThird * kLowRate + 1024, 8192);
    // Left: the second play of `third`; the first, the blip and the filler have ended.
    EXPECT_EQ(mix->QueuedPlays(0), 1);
    EXPECT_NO_THROW(mix->PlayWave(3, third));
    EXPECT_NO_THROW(mix->PlayWave(4, third));
    EXPECT_THROW(mix->PlayWave(5, blip), EWaveMixError);
}

TEST_F(WaveMixTest, RefusesBadHandlesAndChannels) {
    const Wave w = Tone(4000);
    const Wave freed = Tone(4000);
    mix->FreeWave(freed);
    EXPECT_THROW(mix->PlayWave(-1, w), EWaveMixError);
    EXPECT_THROW(mix->PlayWave(kChannels, w), EWaveMixError);
    EXPECT_THROW(mix->PlayWave(0, kNoWave), EWaveMixError);
    EXPECT_THROW(mix->PlayWave(0, freed), EWaveMixError);
    EXPECT_THROW(mix->FreeWave(kNoWave), EWaveMixError);
    EXPECT_THROW(mix->FreeWave(freed), EWaveMixError);
    EXPECT_THROW(mix->ReleaseWhenIdle(freed), EWaveMixError);
    EXPECT_NO_THROW(mix->ReleaseWhenIdle(kNoWave));
    EXPECT_EQ(mix->LiveBufferCount(), 1);
}

TEST_F(WaveMixTest, WaveReleasedWhenIdleSoundsInFullThenGoes) {
    const Wave busy = Tone(4000);
    const Wave idle = Tone(6000);
    mix->PlayWave(0, busy);
    mix->PlayWave(0, busy);
    mix->ReleaseWhenIdle(busy);
    mix->ReleaseWhenIdle(idle);
    EXPECT_EQ(mix->LiveBufferCount(), 1); // the idle one went at once

    std::vector<std::int16_t> out = RenderFrames(*mix, 2 * kTenth - 10);
    EXPECT_EQ(mix->LiveBufferCount(), 1); // its second play is still sounding
    const std::vector<std::int16_t> rest = RenderFrames(*mix, kTenth);
    out.insert(out.end(), rest.begin(), rest.end());
    EXPECT_EQ(Runs(out),
              (std::vector<LevelRun>{{0, 2 * kTenth, 4000}, {2 * kTenth, kTenth - 10, 0}}));
    EXPECT_EQ(mix->LiveBufferCount(), 0);
    EXPECT_THROW(mix->PlayWave(0, busy), EWaveMixError);
}

// A long session: every cue opens a new wave and lets the last one go when idle,
// as the cue routines do. The waves of the one file share its one buffer.
TEST_F(WaveMixTest, LongRunOfPlaysKeepsBuffersBounded) {
    const std::string path = dir.Write("short.wav", ConstantTone(60, 3000));
    std::array<Wave, kChannels> last{};
    int most = 0;
    std::vector<std::int16_t> out(2 * 64);
    for (int i = 0; i < 10'000; ++i) {
        const int channel = i % kChannels;
        const Wave w = mix->OpenWave(path);
        mix->ReleaseWhenIdle(last[size_t(channel)]);
        last[size_t(channel)] = w;
        mix->PlayWave(channel, w);
        mix->Render(out.data(), 64);
        if (i % 4 == 0) mix->Pump();
        most = std::max(most, mix->LiveBufferCount());
    }
    EXPECT_EQ(most, 1);
    RenderFrames(*mix, kTenth);
    for (Wave w : last) {
        EXPECT_EQ(mix->LiveBufferCount(), 1); // until the last wave of the last channel goes
        mix->ReleaseWhenIdle(w);
    }
    EXPECT_EQ(mix->LiveBufferCount(), 0);
}

// The window opens the device on a thread of its own while the toolkit starts, then
// uses the mixer from the GUI thread only. A mixer opened since has taken the current
// context; every call must take its own back.
TEST(WaveMixThreads, MixerOpenedOnAnotherThreadPlaysOnThisOne) {
    std::unique_ptr<WaveMix> opened;
    std::thread([&] { opened = WaveMix::OpenLoopback(kRate); }).join();
    const auto other = WaveMix::OpenLoopback(kRate);
    TempFolder dir;
    const Wave a = opened->OpenWave(dir.Write("a.wav", ConstantTone(kTenth, 3000)));
    const Wave b = other->OpenWave(dir.Write("b.wav", ConstantTone(kTenth / 2, 7000)));
    opened->PlayWave(0, a);
    other->PlayWave(0, b);
    EXPECT_EQ(Runs(RenderFrames(*opened, 2 * kTenth)),
              (std::vector<LevelRun>{{0, kTenth, 3000}, {kTenth, kTenth, 0}}));
    EXPECT_EQ(Runs(RenderFrames(*other, kTenth)),
              (std::vector<LevelRun>{{0, kTenth / 2, 7000}, {kTenth / 2, kTenth / 2, 0}}));
}

// The player's device mixes the way the tests without one hear it: at the rate the
// game's sounds are made at, so they play unresampled.
TEST(WaveMixDevice, DefaultDeviceMixesAtTheSoundsOwnRate) {
    const auto mix = WaveMix::Open();
    EXPECT_EQ(mix->SampleRate(), kSoundRate);
}

// The default device mixes on a thread of its own (SDL's dummy driver under ctest):
// plays still end, and Pump gives their buffers back.
TEST(WaveMixDevice, DefaultDevicePlaysAndReclaims) {
    const auto mix = WaveMix::Open();
    TempFolder dir;
    const Wave w = mix->OpenWave(dir.Write("t.wav", ConstantTone(kRate / 50, 4000)));
    mix->PlayWave(0, w);
    mix->PlayWave(0, w);
    mix->ReleaseWhenIdle(w);
    EXPECT_EQ(mix->LiveBufferCount(), 1);
    EXPECT_THROW(mix->Render(nullptr, 0), EWaveMixError); // a device mixes by itself
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (mix->LiveBufferCount() > 0 && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        mix->Pump();
    }
    EXPECT_EQ(mix->LiveBufferCount(), 0);
    EXPECT_EQ(mix->QueuedPlays(0), 0);
}

} // namespace
} // namespace dorobera::test
