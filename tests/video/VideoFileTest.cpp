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

constexpr int kRate = 20;
constexpr int kHold = 2 * kRate;
constexpr int kSoundRate = 22050;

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

// The pictures and the round-end screen of the exported file against the game's own:
// nearly alike for a lossy format, each pixel the nearest colour the palette has for GIF.
void ExpectPictures(const std::string& video, const Replay& replay, std::set<int> chosen, int zoom,
                    bool exact) {
    std::set<int> neighbours = chosen;
    for (const int n : chosen)
        neighbours.insert({n - 1, n + 1});
    const RoundPlayed round = PlayRound(replay, neighbours);
    const int last = round.ticks + kHold - 1;
    std::vector<int> frames(chosen.begin(), chosen.end());
    frames.push_back(round.ticks - 1); // the round-end screen, as the last tick left it
    frames.push_back(last);            // and at the end of its hold
    std::sort(frames.begin(), frames.end());
    const std::vector<QImage> decoded = DecodePictures(video, frames, 400 * zoom, 300 * zoom);
    ASSERT_EQ(decoded.size(), frames.size());
    std::set<QRgb> shown;
    for (const QImage& picture : decoded)
        for (int y = 0; y < picture.height(); y += zoom)
            for (int x = 0; x < picture.width(); x += zoom)
                shown.insert(picture.pixel(x, y));
    for (std::size_t i = 0; i < frames.size(); ++i) {
        const int n = frames[i];
        const QImage& want = n >= round.ticks - 1 ? round.end : round.pictures.at(n);
        if (exact) {
            const QImage got =
                decoded[i].scaled(want.size(), Qt::IgnoreAspectRatio, Qt::FastTransformation);
            EXPECT_EQ(Enlarged(got, zoom), decoded[i])
                << "picture " << n << " is not whole squares";
            EXPECT_EQ(NotNearest(want, got, shown), 0) << "picture " << n;
        }
        const double psnr = Psnr(Enlarged(want, zoom), decoded[i]);
        EXPECT_GT(psnr, exact ? 40.0 : 32.0) << "picture " << n;
        // Nearer to its own tick's picture than to the one before or after it.
        for (const int other : {n - 1, n + 1}) {
            const auto at = round.pictures.find(other);
            if (!chosen.contains(n) || at == round.pictures.end() || at->second == want) continue;
            EXPECT_GT(psnr, Psnr(Enlarged(at->second, zoom), decoded[i]))
                << "picture " << n << " looks like picture " << other;
        }
    }
}

struct FormatCase {
    const char* suffix;
    std::vector<std::string> codecs; // video, then sound
    bool exact;
};

class EachFormat : public ::testing::TestWithParam<FormatCase> {};

TEST_P(EachFormat, HoldsTheRoundsPicturesAtTwentyASecondThenItsEndForTwoSeconds) {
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
    const int ticks = PlayRound(replay, {}).ticks;
    EXPECT_EQ(picture["nb_read_frames"].toString().toInt(), ticks + kHold);
    EXPECT_NEAR(probe["format"]["duration"].toString().toDouble(), (ticks + kHold) / double(kRate),
                0.06);
    ExpectPictures(video, replay, {0, 8, 9, 30}, 2, c.exact);
}

INSTANTIATE_TEST_SUITE_P(Formats, EachFormat,
                         ::testing::Values(FormatCase{".webm", {"vp9", "opus"}, false},
                                           FormatCase{".MP4", {"h264", "aac"}, false},
                                           FormatCase{".gif", {"gif"}, true}),
                         [](const auto& info) { return std::string(info.param.suffix + 1); });

TEST(GoldenReplayVideo, ShowsTheGamesPicturesOfChosenTicksAtTheZoomAskedFor) {
    TempFolder folder;
    const std::string video = folder / "busy.gif";
    const ProgramRun run = Export(Golden("busy"), video, {"--zoom", "1"});
    ASSERT_EQ(run.status, 0) << run.err;
    const Replay replay = ReadReplayFile(Golden("busy"));
    const QJsonObject picture = Probe(video)["streams"].toArray()[0].toObject();
    EXPECT_EQ(picture["width"].toInt(), 400);
    EXPECT_EQ(picture["height"].toInt(), 300);
    EXPECT_EQ(picture["r_frame_rate"].toString(), "20/1");
    EXPECT_EQ(picture["nb_read_frames"].toString().toInt(), PlayRound(replay, {}).ticks + kHold);
    ExpectPictures(video, replay, {0, 1, 100, 333, 500, 777}, 1, true);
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

// Each cue sounds from its tick's picture on; where no cue plays, nothing is heard.
TEST_P(SoundTrack, SoundsEachCueFromItsTickAndIsSilentBetween) {
    TempFolder folder;
    const std::string video = folder / (std::string("gas") + GetParam());
    const ProgramRun run = Export(Golden("gas"), video);
    ASSERT_EQ(run.status, 0) << run.err;
    const std::vector<std::int16_t> sound = DecodeSound(video, kSoundRate);
    const RoundPlayed round = PlayRound(ReadReplayFile(Golden("gas")), {});
    ASSERT_FALSE(round.cues.empty());
    EXPECT_NEAR(double(sound.size()) / kSoundRate, (round.ticks + kHold) / double(kRate), 0.1);

    // When each channel sounds: a cue waits for its channel's play before it.
    std::vector<std::pair<double, double>> sounding;
    std::array<double, 6> channelFree{};
    for (const RoundPlayed::Cue& c : round.cues) {
        const double at = c.picture / double(kRate);
        const double start = std::max(at, channelFree[std::size_t(c.cue.channel)]);
        channelFree[std::size_t(c.cue.channel)] = start + Seconds(c.cue.file);
        sounding.emplace_back(start, start + Seconds(c.cue.file));
        if (start != at) continue;
        // A cue on an idle channel is heard from its tick's picture, to a few milliseconds,
        // and not before it when nothing else sounded just before.
        std::size_t first = std::size_t(at * kSoundRate);
        while (first < sound.size() && std::abs(int(sound[first])) < 300)
            ++first;
        EXPECT_LT(double(first) / kSoundRate - at, 0.005)
            << c.cue.file << " at picture " << c.picture;
        const bool quietBefore = std::none_of(sounding.begin(), sounding.end() - 1,
                                              [&](const auto& s) { return s.second > at - 0.03; });
        if (quietBefore && at > 0) {
            // A lossy codec smears a little of a sound's start ahead of it.
            EXPECT_LT(Loudest(sound, at - 0.03, at - 0.005), Loudest(sound, at, at + 0.03) / 4)
                << c.cue.file << " is heard before picture " << c.picture;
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
