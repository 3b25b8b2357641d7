// Replays exported by the real program and read back with FFmpeg's own tools: the
// streams, the rate and the length, the pictures against the game's own, the sound
// against the cues.

#include "ExportRun.h"
#include "RoundPlayed.h"
#include "support/ShortRound.h"
#include "support/TempFolder.h"

#include <QJsonArray>

#include <gtest/gtest.h>
#include <sndfile.h>

#include <algorithm>
#include <cmath>
#include <ranges>

namespace dorobera::test {
namespace {

constexpr double kHoldSeconds = 2;
constexpr int kSoundRate = 22050;

// The pictures of a video of the round: its turns, then the hold, a begun one whole.
int PictureCount(const RoundPlayed& round) {
    return int(std::ceil((round.Seconds() + kHoldSeconds) * kPictureRate - 1e-9));
}

std::string Golden(const std::string& name) {
    return std::string(REPLAY_DATA_DIR) + "/" + name + ".rep";
}

// The pictures the game shows have more colours than one palette of a GIF holds: each
// pixel of the GIF must then be, of all the colours the GIF shows, one nearest to the
// game's pixel. Returns how many pixels are not.
int NotNearest(const QImage& want, const QImage& got, const std::set<QRgb>& shown) {
    const auto distance = [](QRgb a, QRgb b) {
        const int r = qRed(a) - qRed(b), g = qGreen(a) - qGreen(b), l = qBlue(a) - qBlue(b);
        return r * r + g * g + l * l;
    };
    int wrong = 0;
    for (int y = 0; y < want.height(); ++y)
        for (int x = 0; x < want.width(); ++x) {
            const QRgb w = want.pixel(x, y);
            const int best = std::ranges::min(
                shown | std::views::transform([&](QRgb c) { return distance(w, c); }));
            wrong += distance(w, got.pixel(x, y)) != best;
        }
    return wrong;
}

// Pictures of the exported file and the round-end screen against the game's own field
// of the turn that stood at their time: nearly alike for a lossy format, each pixel the
// nearest colour the palette has for GIF.
void ExpectPictures(const std::string& video, const Replay& replay, std::set<int> chosen, int zoom,
                    bool exact) {
    std::set<int> turns;
    for (const int n : chosen) {
        const int turn = TurnStanding(n);
        turns.insert({turn - 1, turn, turn + 1});
    }
    const RoundPlayed round = PlayRound(replay, turns);
    const int pictures = PictureCount(round);
    // The first picture of the last turn, the round-end screen, and the end of its hold.
    std::set<int> all = chosen;
    all.insert(
        {((round.turns - 1) * kGameTimerMilliseconds * kPictureRate + 999) / 1000, pictures - 1});
    const std::vector<int> frames(all.begin(), all.end());
    const std::vector<QImage> decoded = DecodePictures(video, frames, 400 * zoom, 300 * zoom);
    ASSERT_EQ(decoded.size(), frames.size());
    std::set<QRgb> shown;
    for (const QImage& picture : decoded)
        for (int y = 0; y < picture.height(); y += zoom)
            for (int x = 0; x < picture.width(); x += zoom)
                shown.insert(picture.pixel(x, y));
    for (std::size_t i = 0; i < frames.size(); ++i) {
        const int n = frames[i];
        const QImage& want = round.PictureAt(n);
        if (exact) {
            const QImage got =
                decoded[i].scaled(want.size(), Qt::IgnoreAspectRatio, Qt::FastTransformation);
            EXPECT_EQ(Enlarged(got, zoom), decoded[i])
                << "picture " << n << " is not whole squares";
            EXPECT_EQ(NotNearest(want, got, shown), 0) << "picture " << n;
        }
        const double psnr = Psnr(Enlarged(want, zoom), decoded[i]);
        EXPECT_GT(psnr, exact ? 40.0 : 32.0) << "picture " << n;
        // Nearer to its own turn's field than to the one before or after it.
        const int turn = round.TurnAt(n);
        for (const int other : {turn - 1, turn + 1}) {
            const auto at = round.pictures.find(other);
            if (!chosen.contains(n) || at == round.pictures.end() || at->second == want) continue;
            EXPECT_GT(psnr, Psnr(Enlarged(at->second, zoom), decoded[i]))
                << "picture " << n << " looks like the field of turn " << other << ", not of turn "
                << turn;
        }
    }
}

struct FormatCase {
    const char* suffix;
    std::vector<std::string> codecs; // video, then sound
    bool exact;
};

class EachFormat : public ::testing::TestWithParam<FormatCase> {};

// 61 turns of 60 ms: 3.66 s of round, its pictures 20 a second, every sixth shown again.
TEST_P(EachFormat, LastsAsLongAsTheRoundAtTwentyPicturesASecondThenHoldsItsEndTwoSeconds) {
    const FormatCase& c = GetParam();
    TempFolder folder;
    const Replay replay = ShortRound(DOROBERA_BUILD_DIR);
    const std::string rep = folder / "short.rep";
    WriteReplayFile(rep, replay);
    const std::string video = folder / (std::string("round") + c.suffix);
    const ProgramRun run = Export(rep, video);
    ASSERT_EQ(run.status, 0) << run.err;

    const QJsonObject probe = Probe(video);
    EXPECT_EQ(Codecs(probe), c.codecs);
    const QJsonObject picture = probe["streams"].toArray()[0].toObject();
    EXPECT_EQ(picture["r_frame_rate"].toString(), "20/1");
    EXPECT_EQ(picture["width"].toInt(), 800);
    EXPECT_EQ(picture["height"].toInt(), 600);
    EXPECT_EQ(picture["avg_frame_rate"].toString(), "20/1");
    const RoundPlayed round = PlayRound(replay, {});
    ASSERT_EQ(round.turns, 61);
    EXPECT_EQ(picture["nb_read_frames"].toString().toInt(), 114);
    EXPECT_NEAR(probe["format"]["duration"].toString().toDouble(), 3.66 + kHoldSeconds, 0.06);
    // 0.35 s (picture 7) still shows the turn of 0.30 s; 0.40 s the one of 0.36 s.
    ExpectPictures(video, replay, {0, 1, 6, 7, 8, 30, 60}, 2, c.exact);
}

INSTANTIATE_TEST_SUITE_P(Formats, EachFormat,
                         ::testing::Values(FormatCase{".webm", {"vp9", "opus"}, false},
                                           FormatCase{".MP4", {"h264", "aac"}, false},
                                           FormatCase{".gif", {"gif"}, true}),
                         [](const auto& info) { return std::string(info.param.suffix + 1); });

// A round played by hand, its timer late now and then, so that some turns run no tick.
TEST(GoldenReplayVideo, ShowsTheFieldOfTheTurnThatStoodAtChosenTimesAtTheZoomAskedFor) {
    TempFolder folder;
    const std::string video = folder / "busy.gif";
    const ProgramRun run = Export(Golden("busy"), video, {"--zoom", "1"});
    ASSERT_EQ(run.status, 0) << run.err;
    const Replay replay = ReadReplayFile(Golden("busy"));
    const QJsonObject picture = Probe(video)["streams"].toArray()[0].toObject();
    EXPECT_EQ(picture["width"].toInt(), 400);
    EXPECT_EQ(picture["height"].toInt(), 300);
    EXPECT_EQ(picture["r_frame_rate"].toString(), "20/1");
    const RoundPlayed round = PlayRound(replay, {});
    ASSERT_LT(round.ticks, round.turns);
    EXPECT_EQ(picture["nb_read_frames"].toString().toInt(), PictureCount(round));
    // From the start, the middle and near the end: the last at 55 s.
    ExpectPictures(video, replay, {0, 1, 2, 100, 333, 500, 777, 1100}, 1, true);
}

// Frames of a wave file, as long as it sounds.
double Seconds(const char* file) {
    SF_INFO info{};
    SNDFILE* f =
        sf_open((std::string(DOROBERA_BUILD_DIR) + "/dat/" + file).c_str(), SFM_READ, &info);
    if (f == nullptr) return 0;
    sf_close(f);
    return double(info.frames) / info.samplerate;
}

double Loudest(const std::vector<std::int16_t>& sound, double from, double to) {
    const auto a = std::size_t(std::clamp(from, 0.0, 1e9) * kSoundRate);
    const auto b = std::min(sound.size(), std::size_t(std::max(to, 0.0) * kSoundRate));
    int loudest = 0;
    for (std::size_t i = a; i < b; ++i)
        loudest = std::max(loudest, std::abs(int(sound[i])));
    return loudest;
}

class SoundTrack : public ::testing::TestWithParam<const char*> {};

// Each cue sounds from its turn's instant on, n x 60 ms into the round; where no cue
// plays, nothing is heard.
TEST_P(SoundTrack, SoundsEachCueFromItsTurnsInstantAndIsSilentBetween) {
    TempFolder folder;
    const std::string video = folder / (std::string("gas") + GetParam());
    const ProgramRun run = Export(Golden("gas"), video);
    ASSERT_EQ(run.status, 0) << run.err;
    const std::vector<std::int16_t> sound = DecodeSound(video, kSoundRate);
    const RoundPlayed round = PlayRound(ReadReplayFile(Golden("gas")), {});
    ASSERT_FALSE(round.cues.empty());
    EXPECT_NEAR(double(sound.size()) / kSoundRate, round.Seconds() + kHoldSeconds, 0.1);

    // When each channel sounds: a cue waits for its channel's play before it.
    std::vector<std::pair<double, double>> sounding;
    std::array<double, 6> channelFree{};
    for (const RoundPlayed::Cue& c : round.cues) {
        const double at = c.turn * kGameTimerMilliseconds / 1000.0;
        const double start = std::max(at, channelFree[std::size_t(c.cue.channel)]);
        channelFree[std::size_t(c.cue.channel)] = start + Seconds(c.cue.file);
        sounding.emplace_back(start, start + Seconds(c.cue.file));
        if (start != at) continue;
        // A cue on an idle channel is heard from its tick's picture, to a few milliseconds,
        // and not before it when nothing else sounded just before.
        std::size_t first = std::size_t(at * kSoundRate);
        while (first < sound.size() && std::abs(int(sound[first])) < 300)
            ++first;
        EXPECT_LT(double(first) / kSoundRate - at, 0.005) << c.cue.file << " of turn " << c.turn;
        const bool quietBefore = std::none_of(sounding.begin(), sounding.end() - 1,
                                              [&](const auto& s) { return s.second > at - 0.03; });
        if (quietBefore && at > 0) {
            // A lossy codec smears a little of a sound's start ahead of it.
            EXPECT_LT(Loudest(sound, at - 0.03, at - 0.005), Loudest(sound, at, at + 0.03) / 4)
                << c.cue.file << " is heard before turn " << c.turn;
        }
    }
    int silentChecked = 0;
    const double end = double(sound.size()) / kSoundRate;
    for (double t = 0; t + 0.1 < end; t += 0.05) {
        const bool quiet = std::none_of(sounding.begin(), sounding.end(), [&](const auto& s) {
            return s.first < t + 0.1 + 0.01 && s.second > t - 0.01;
        });
        if (!quiet) continue;
        ++silentChecked;
        EXPECT_LT(Loudest(sound, t, t + 0.1), 64) << "at " << t << " s";
    }
    EXPECT_GT(silentChecked, 10) << "the round has no quiet stretch to check";
}

INSTANTIATE_TEST_SUITE_P(Formats, SoundTrack, ::testing::Values(".webm", ".mp4"),
                         [](const auto& info) { return std::string(info.param + 1); });

} // namespace
} // namespace dorobera::test
