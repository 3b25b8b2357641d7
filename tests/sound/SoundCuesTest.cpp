// The cue routines over a mixer without a device: what lands in ChannelWave, what sounds,
// what is silently dropped, and that replaced waves go only after their plays.
#include "MixRender.h"
#include "WavFixture.h"

#include "base/Assets.h"
#include "sound/SoundCues.h"
#include "sound/WaveMix.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <thread>

namespace dorobera::test {
namespace {

constexpr int kTenth = kRate / 10;

class SoundCuesTest : public ::testing::Test {
  protected:
    std::unique_ptr<WaveMix> mix = WaveMix::OpenLoopback(kRate);
    TempFolder dat;
    SoundCues cues{*mix, dat.path() + "/"};

    void Tone(const std::string& name, std::int16_t level, int frames = kTenth) {
        dat.Write(name, ConstantTone(frames, level));
    }
};

// Six waves of one file: six handles, one buffer of samples.
TEST_F(SoundCuesTest, StartupOpensSixCopiesAndShutdownFreesThem) {
    Tone(kBlipSound, 1000);
    cues.OpenStartupWaves();
    const auto waves = cues.ChannelWave();
    for (int k = 0; k < 6; ++k) {
        EXPECT_NE(waves[size_t(k)], kNoWave);
        for (int j = 0; j < k; ++j)
            EXPECT_NE(waves[size_t(k)], waves[size_t(j)]);
    }
    EXPECT_EQ(mix->LiveBufferCount(), 1);
    EXPECT_EQ(SoundingFrames(RenderFrames(*mix, kTenth)), 0); // opened, never played

    cues.FreeChannelWaves();
    EXPECT_EQ(mix->LiveBufferCount(), 0);
}

TEST_F(SoundCuesTest, StartupAndShutdownWithoutTheFileAreSilent) {
    EXPECT_NO_THROW(cues.OpenStartupWaves());
    for (Wave w : cues.ChannelWave())
        EXPECT_EQ(w, kNoWave);
    EXPECT_NO_THROW(cues.FreeChannelWaves());
}

// Shutdown frees from channel 5 down and gives up at the first wave it cannot free.
TEST_F(SoundCuesTest, ShutdownStopsAtTheFirstFailure) {
    Tone(kBlipSound, 1000);
    cues.OpenStartupWaves();
    const auto waves = cues.ChannelWave();
    mix->FreeWave(waves[3]);
    cues.FreeChannelWaves();
    EXPECT_EQ(cues.ChannelWave()[4], kNoWave);
    for (int k = 0; k <= 2; ++k) {
        EXPECT_EQ(cues.ChannelWave()[size_t(k)], waves[size_t(k)]);
        EXPECT_NO_THROW(mix->PlayWave(k, waves[size_t(k)])); // still held
    }
    EXPECT_EQ(mix->LiveBufferCount(), 1);
}

TEST_F(SoundCuesTest, MissingOrBadFileIsSilentAndKeepsChannelWave) {
    Tone(kBlipSound, 1000);
    dat.Write("bad.wav", {'n', 'o', 'p', 'e'});
    cues.OpenStartupWaves();
    const Wave before = cues.ChannelWave()[2];
    EXPECT_NO_THROW(cues.PlaySound({2, "none.wav"}));
    EXPECT_NO_THROW(cues.PlaySound({2, "bad.wav"}));
    EXPECT_NO_THROW(cues.PlaySound({6, kBlipSound}));  // no such channel
    EXPECT_NO_THROW(cues.PlaySound({-1, kBlipSound})); // nor this one
    EXPECT_EQ(cues.ChannelWave()[2], before);
    EXPECT_EQ(SoundingFrames(RenderFrames(*mix, kTenth)), 0);
    EXPECT_EQ(mix->LiveBufferCount(), 1);
}

// A pipe in place of a wave: start-up goes on without sounds, a cue of it is dropped,
// and the other cues still sound.
TEST_F(SoundCuesTest, PipeInPlaceOfAWaveIsSilentAndNothingWaits) {
    const std::string startup = MakeFifo(dat, kBlipSound);
    const std::string cue = MakeFifo(dat, kSplatSound);
    Tone(kPierce1Sound, 3000);
    const std::string done = "done";
    EXPECT_EQ(WithoutWaitingOn(startup, [&] { return cues.OpenStartupWaves(), done; }), done);
    EXPECT_EQ(WithoutWaitingOn(cue, [&] { return cues.PlaySound({4, kSplatSound}), done; }), done);
    cues.PlaySound({5, kPierce1Sound});
    for (int k = 0; k < 5; ++k)
        EXPECT_EQ(cues.ChannelWave()[size_t(k)], kNoWave);
    EXPECT_EQ(Runs(RenderFrames(*mix, 2 * kTenth)),
              (std::vector<LevelRun>{{0, kTenth, 3000}, {kTenth, kTenth, 0}}));
}

// The wave a cue replaces is still queued and sounding: it must play out in full,
// and go once it has.
TEST_F(SoundCuesTest, CuesOnOneChannelPlayInFullAndReplacedWavesGoAfterwards) {
    Tone("a.wav", 4000);
    Tone("b.wav", 6000);
    cues.PlaySound({0, "a.wav"});
    const Wave a = cues.ChannelWave()[0];
    cues.PlaySound({0, "b.wav"});
    EXPECT_NE(cues.ChannelWave()[0], a);
    EXPECT_EQ(mix->LiveBufferCount(), 2);

    const std::vector<std::int16_t> out = RenderFrames(*mix, 3 * kTenth);
    EXPECT_EQ(Runs(out), (std::vector<LevelRun>{
                             {0, kTenth, 4000}, {kTenth, kTenth, 6000}, {2 * kTenth, kTenth, 0}}));
    EXPECT_EQ(mix->LiveBufferCount(), 1); // only ChannelWave[0] is left
}

TEST_F(SoundCuesTest, HitAndPierceCuesSoundTogether) {
    Tone(kSplatSound, 4000);
    Tone(kPierce1Sound, 2000, kTenth / 2);
    cues.PlaySound(kHitCue);
    cues.PlaySound(kPierce1Cue);
    EXPECT_EQ(Runs(RenderFrames(*mix, 2 * kTenth)),
              (std::vector<LevelRun>{
                  {0, kTenth / 2, 6000}, {kTenth / 2, kTenth / 2, 4000}, {kTenth, kTenth, 0}}));
}

// However the file is replaced between two cues, the second cue sounds the new one,
// while the play of the old one sounds in full from its own buffer.
TEST_F(SoundCuesTest, FileReplacedWhileTheGameRunsIsHeardAtItsNextCue) {
    const std::filesystem::path start = std::filesystem::path(dat / kStartSound);
    const struct {
        const char* label;
        std::function<void()> replace;
        int newFrames;
    } cases[] = {
        // Within the same tick of the file clock: only the bytes tell.
        {"rewritten in place, same length", [&] { Tone(kStartSound, 7000); }, kTenth},
        {"rewritten with another length", [&] { Tone(kStartSound, 7000, kTenth / 2); }, kTenth / 2},
        {"replaced by a rename",
         [&] {
             Tone("next.wav", 7000);
             std::filesystem::rename(std::filesystem::path(dat / "next.wav"), start);
         },
         kTenth},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        Tone(kStartSound, 4000);
        cues.PlaySound({0, kStartSound});
        c.replace();
        cues.PlaySound({0, kStartSound});
        EXPECT_EQ(mix->LiveBufferCount(), 2);
        EXPECT_EQ(Runs(RenderFrames(*mix, 3 * kTenth)),
                  (std::vector<LevelRun>{{0, kTenth, 4000},
                                         {kTenth, c.newFrames, 7000},
                                         {kTenth + c.newFrames, 2 * kTenth - c.newFrames, 0}}));
        EXPECT_EQ(mix->LiveBufferCount(), 1); // the old sound's buffer went with its play
    }
}

// The same file cued again and again, on every channel, is held once, and its buffer
// goes when the last wave on it does.
TEST_F(SoundCuesTest, OneFileCuedManyTimesHoldsOneBuffer) {
    Tone(kSplatSound, 4000, 200);
    for (int i = 0; i < 120; ++i)
        cues.PlaySound({i % 6, kSplatSound});
    EXPECT_EQ(mix->LiveBufferCount(), 1);
    EXPECT_EQ(SoundingFrames(RenderFrames(*mix, 20 * 200 + kTenth)), 20 * 200);
    EXPECT_EQ(mix->LiveBufferCount(), 1); // ChannelWave[0..5] still hold it
    cues.FreeChannelWaves();
    EXPECT_EQ(mix->LiveBufferCount(), 0);
}

// A file left alone long enough is trusted by its identity and not read at every cue;
// a change to it must still be heard, and a refusal of it must not outlive its fix.
TEST_F(SoundCuesTest, SettledFilesChangedInPlaceAreReadAgain) {
    Tone(kStartSound, 4000);
    dat.Write(kSplatSound, std::vector<unsigned char>(ConstantTone(kTenth, 0).size(), 'x'));
    std::this_thread::sleep_for(std::chrono::milliseconds(2500)); // past the file clock's slack
    cues.PlaySound({0, kStartSound});
    cues.PlaySound({1, kSplatSound}); // refused, and remembered
    cues.PlaySound({0, kStartSound});
    EXPECT_EQ(mix->LiveBufferCount(), 1);
    Tone(kStartSound, 7000);
    Tone(kSplatSound, -3000); // the same length as the refused bytes
    cues.PlaySound({0, kStartSound});
    cues.PlaySound({1, kSplatSound});
    EXPECT_EQ(Runs(RenderFrames(*mix, 4 * kTenth)),
              (std::vector<LevelRun>{{0, kTenth, 4000 - 3000},
                                     {kTenth, kTenth, 4000},
                                     {2 * kTenth, kTenth, 7000},
                                     {3 * kTenth, kTenth, 0}}));
}

// A full channel drops the cue without a word; the dropped wave is not leaked.
TEST_F(SoundCuesTest, CueOnAFullChannelIsDropped) {
    Tone(kSplatSound, 4000, 100);
    for (int i = 0; i < WaveMix::kMaxQueuedPlays + 5; ++i)
        EXPECT_NO_THROW(cues.PlaySound({4, kSplatSound}));
    EXPECT_EQ(mix->QueuedPlays(4), WaveMix::kMaxQueuedPlays);
    const std::vector<std::int16_t> out =
        RenderFrames(*mix, 100 * WaveMix::kMaxQueuedPlays + kTenth);
    EXPECT_EQ(SoundingFrames(out), 100 * WaveMix::kMaxQueuedPlays);
    EXPECT_EQ(mix->LiveBufferCount(), 1);
}

// A long session of cues, rendered as it goes: buffers stay bounded.
TEST_F(SoundCuesTest, TenThousandCuesKeepBuffersBounded) {
    Tone(kSplatSound, 3000, 60);
    Tone(kPierce1Sound, 5000, 90);
    std::vector<std::int16_t> out(2 * 50);
    int most = 0;
    long long sounding = 0;
    for (int i = 0; i < 10'000; ++i) {
        cues.PlaySound({i % 6, i % 2 ? kPierce1Sound : kSplatSound});
        mix->Render(out.data(), 50);
        if (i % 3 == 0) mix->Pump();
        most = std::max(most, mix->LiveBufferCount());
        sounding += SoundingFrames(out);
    }
    EXPECT_EQ(most, 2); // one per file
    const std::vector<std::int16_t> tail = RenderFrames(*mix, kRate);
    sounding += SoundingFrames(tail);
    EXPECT_EQ(mix->LiveBufferCount(), 2);
    EXPECT_GE(sounding, 5000 * 90); // every channel sounded its cues
}

} // namespace
} // namespace dorobera::test
