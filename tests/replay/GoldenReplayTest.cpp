// The golden rounds under data/: each one replays to the very score, records and
// round-end screen it was recorded with, so a change to any rule of the game shows up
// here; and the program's own --verify-replay says the same. Under data/format1/, the
// pierce round as the first replay format kept it, once with the pictures of its day and
// once with today's: both still verify by their rules.

#include "ProgramRun.h"
#include "ScriptedRound.h"
#include "app/HallKeeper.h"
#include "app/ReplayCheck.h"
#include "drawing/Game.h"
#include "records/RecordsFiles.h"
#include "replay/KeptReplays.h"
#include "replay/ReplayDrive.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <sys/wait.h>

namespace dorobera {
namespace {

const char* const kGoldenRounds[] = {"quiet", "pierce", "gas", "restart", "busy"};
// The pierce round in the first format: with the pictures replays were first recorded
// with (TIME UP not yet bold), and with today's.
const char* const kFirstPictures = "format1/pierce-first-pictures";
const char* const kFirstFormat = "format1/pierce";

std::string GoldenPath(const std::string& name) {
    return std::string(REPLAY_DATA_DIR) + "/" + name + ".rep";
}

Replay Golden(const std::string& name) {
    return ReadReplayFile(GoldenPath(name));
}

std::string Joined(const std::vector<Message>& lines) {
    std::string out;
    for (const Message& l : lines)
        out += l.English() + "\n";
    return out;
}

bool Holds(const Replay& r, std::uint8_t code) {
    return std::find(r.events.begin(), r.events.end(), code) != r.events.end();
}

TEST(GoldenReplay, EachReplaysToTheEndItWasRecordedWith) {
    for (const char* name : kGoldenRounds) {
        const ReplayCheck check = CheckReplay(Golden(name), DOROBERA_BUILD_DIR);
        EXPECT_TRUE(check.mismatches.empty()) << name << ":\n" << Joined(check.mismatches);
        EXPECT_TRUE(check.errors.empty()) << name << ":\n" << Joined(check.errors);
    }
}

// Recording the same scripted play again gives the committed file byte for byte: the
// recorder and the game timer's decisions are pinned along with the rules.
TEST(GoldenReplay, TheScriptsRecordTheCommittedFilesAgain) {
    for (const char* name : kGoldenRounds) {
        const test::PlayedRound played =
            test::PlayScriptedRound(test::GoldenScript(name), DOROBERA_BUILD_DIR);
        EXPECT_EQ(FormatReplay(played.replay), FormatReplay(Golden(name))) << name;
    }
}

TEST(GoldenReplay, EachHoldsWhatItWasMadeFor) {
    const Replay quiet = Golden("quiet");
    EXPECT_TRUE(std::all_of(quiet.events.begin(), quiet.events.end(), IsTimerEvent));
    EXPECT_EQ(quiet.end.score, 0);

    const Replay pierce = Golden("pierce");
    EXPECT_GE(pierce.end.maxPierce, 4) << "a long pierce chain";
    EXPECT_EQ(pierce.start.maxPierce, 0);

    const Replay gas = Golden("gas");
    EXPECT_TRUE(Holds(gas, kPressButton + 1)) << "gas";
    EXPECT_TRUE(Holds(gas, kPressButton + 2)) << "the middle button charges too";

    const Replay restart = Golden("restart");
    EXPECT_TRUE(Holds(restart, kStartPressed));

    for (const char* name : kGoldenRounds) {
        const Replay r = Golden(name);
        EXPECT_TRUE(Holds(r, kTimerEvent)) << name << ": an event that neither ticks nor counts";
        EXPECT_TRUE(Holds(r, kTimerEvent | kTimerSecondBit)) << name << ": a second without a tick";
    }

    const test::PlayedRound busy =
        test::PlayScriptedRound(test::GoldenScript("busy"), DOROBERA_BUILD_DIR);
    EXPECT_GT(busy.droppings, 100) << "the dropping pool goes round";
    EXPECT_GE(busy.mostLiveDrops, 5);
}

struct ChangedRule {
    const char* what;
    std::function<void(Game&)> afterTick;
    std::vector<const char*> failing;
};

// One rule of the game changed at a time, as a code change would change it: the rounds
// that meet the rule no longer replay to their recorded end. A round of the first
// format, its pictures not named, fails by its score and records: a change that shows
// only on its round-end screen is taken for pictures of another day.
TEST(GoldenReplay, AChangedRuleMakesThemFail) {
    const ChangedRule rules[] = {
        {"a combo window of 10 ticks rather than 50",
         [](Game& g) {
             if (g.ComboTimer == 49) g.ComboTimer = 9;
         },
         {"pierce", "gas", "restart", "busy", kFirstPictures, kFirstFormat}},
        {"cars one pixel faster",
         [](Game& g) {
             for (TActor& c : g.Cars)
                 if (c.Age >= 1 && c.DX != 0) c.X += c.DX > 0 ? 1 : -1;
         },
         {"quiet", "pierce", "gas", "restart", "busy"}},
        {"droppings let go one pixel lower",
         [](Game& g) {
             for (TActor& d : g.Drops)
                 if (d.Age == 2) ++d.Y;
         },
         {"pierce", "gas", "restart", "busy"}},
    };
    for (const ChangedRule& rule : rules)
        for (const char* name : rule.failing) {
            const ReplayCheck check = CheckReplay(Golden(name), DOROBERA_BUILD_DIR, rule.afterTick);
            EXPECT_FALSE(check.mismatches.empty()) << rule.what << " passes " << name;
        }
}

// A replay of the first format plays by the same rules as the golden round it was: its
// round verifies, its screen compared when it is today's and left aside, as told, when
// it is not.
TEST(GoldenReplay, RoundsOfTheFirstFormatStillVerify) {
    const Replay now = Golden("pierce");
    const struct {
        const char* name;
        EndPicture picture;
    } cases[] = {{kFirstFormat, EndPicture::Same}, {kFirstPictures, EndPicture::Earlier}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Replay old = Golden(c.name);
        EXPECT_EQ(old.rulesVersion, 1);
        EXPECT_EQ(old.pictureVersion, kPictureVersionNotStated);
        EXPECT_EQ(old.start, now.start);
        EXPECT_EQ(old.events, now.events);
        const ReplayCheck check = CheckReplay(old, DOROBERA_BUILD_DIR);
        EXPECT_TRUE(check.played);
        EXPECT_TRUE(check.mismatches.empty()) << Joined(check.mismatches);
        EXPECT_EQ(check.picture, c.picture);
        EXPECT_EQ(check.outcome.end.frameHash == old.end.frameHash, c.picture == EndPicture::Same);
    }
}

// What a replay names decides what is compared: the rules always, the round-end screen
// only when it was drawn with this program's pictures; a replay of other rules is not
// played at all.
TEST(GoldenReplay, TheVersionsAReplayNamesDecideWhatIsCompared) {
    const Replay pierce = Golden("pierce");
    const auto with = [&](int rules, int picture, std::uint64_t hashChange, int scoreChange) {
        Replay r = pierce;
        r.rulesVersion = std::uint16_t(rules);
        r.pictureVersion = std::uint16_t(picture);
        r.end.frameHash += hashChange;
        r.end.score += scoreChange;
        return r;
    };
    const int rules = kRulesVersion, pictures = kPictureVersion, unstated = 0;
    const struct {
        const char* what;
        Replay replay;
        bool played;
        EndPicture picture;
        const char* mismatch; // a part of the one mismatch, or null for none
    } cases[] = {
        {"as recorded", with(rules, pictures, 0, 0), true, EndPicture::Same, nullptr},
        {"another screen", with(rules, pictures, 1, 0), true, EndPicture::Differs,
         "round-end screen: recorded frame hash"},
        {"earlier pictures", with(rules, pictures - 1, 1, 0), true, EndPicture::Earlier, nullptr},
        {"newer pictures", with(rules, pictures + 1, 1, 0), true, EndPicture::Newer, nullptr},
        {"unnamed pictures, today's screen", with(rules, unstated, 0, 0), true, EndPicture::Same,
         nullptr},
        {"unnamed pictures, another screen", with(rules, unstated, 1, 0), true, EndPicture::Earlier,
         nullptr},
        {"earlier pictures, another score", with(rules, pictures - 1, 1, 10), true,
         EndPicture::Earlier, "score: recorded"},
        {"newer rules", with(rules + 1, pictures, 0, 0), false, EndPicture::Same,
         "recorded under rules version 2, and this program plays rules version 1"},
        {"older rules", with(rules - 1, pictures, 0, 0), false, EndPicture::Same,
         "recorded under rules version 0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const ReplayCheck check = CheckReplay(c.replay, DOROBERA_BUILD_DIR);
        EXPECT_EQ(check.played, c.played);
        if (c.played) {
            EXPECT_EQ(check.picture, c.picture);
        }
        if (!c.mismatch) {
            EXPECT_TRUE(check.mismatches.empty()) << Joined(check.mismatches);
        } else {
            ASSERT_EQ(check.mismatches.size(), 1u) << Joined(check.mismatches);
            EXPECT_NE(check.mismatches[0].English().find(c.mismatch), std::string::npos)
                << check.mismatches[0].English();
        }
    }
}

TEST(GoldenReplay, AChangedInputMakesThemFail) {
    Replay noGas = Golden("gas");
    const auto gas = std::find(noGas.events.begin(), noGas.events.end(), kPressButton + 1);
    ASSERT_NE(gas, noGas.events.end());
    *gas = kTimerEvent; // still a valid file: one event that does nothing
    Replay oneTickShort = Golden("quiet");
    oneTickShort.events[5] &= std::uint8_t(~kTimerTickBit);
    Replay noRestart = Golden("restart");
    std::erase(noRestart.events, std::uint8_t(kStartPressed));
    for (const Replay* r : {&noGas, &oneTickShort, &noRestart})
        EXPECT_FALSE(
            CheckReplay(ParseReplay(FormatReplay(*r)), DOROBERA_BUILD_DIR).mismatches.empty());
}

using test::ProgramRun;
using test::RunProgram;

// A player coming from before the hall of fame, whose best.rep was recorded with the
// pictures of its day, finds it as the first entry, verified; kept in the hall, it is
// checked again as verified by a later version.
TEST(OlderReplay, AnOlderBestRoundWhoseRulesVerifyEntersTheHallFirst) {
    test::TempFolder records;
    std::filesystem::create_directories(records / "dat");
    const Replay best = Golden(kFirstPictures);
    test::WriteBytes(RecordsPath(records.path(), kBestReplayFile),
                     test::ReadBytes(GoldenPath(kFirstPictures)));

    HallKeeper hall(records.path(), DOROBERA_BUILD_DIR, "1.1");
    EXPECT_TRUE(hall.Load().empty());
    ASSERT_EQ(hall.Table().size(), 1u);
    const HallEntry& entry = hall.Table()[0];
    EXPECT_EQ(entry.score, best.end.score);
    EXPECT_EQ(entry.pierce, best.end.maxPierce);
    EXPECT_EQ(entry.verdict, Verdict::Verified);
    EXPECT_EQ(ReadReplayFile(hall.ReplayPath(entry)), best)
        << "kept as it was, its pictures still not named";

    HallKeeper later(records.path(), DOROBERA_BUILD_DIR, "1.2");
    later.Load();
    Message why;
    ASSERT_TRUE(later.CheckNext(why));
    EXPECT_TRUE(why.Empty()) << why.English();
    ASSERT_EQ(later.Table().size(), 1u);
    EXPECT_EQ(later.Table()[0].verdict, Verdict::Verified);
}

TEST(VerifyReplayCommand, PrintsTheScoreAndPassesOnlyAMatchingReplay) {
    const Replay pierce = Golden("pierce");
    const ProgramRun good = RunProgram("--verify-replay " + GoldenPath("pierce"));
    EXPECT_EQ(good.status, 0) << good.output;
    EXPECT_NE(good.output.find("score: " + std::to_string(pierce.end.score) + "\n"),
              std::string::npos)
        << good.output;
    EXPECT_NE(good.output.find("matches the recording"), std::string::npos) << good.output;

    test::TempFolder dir;
    Replay claimed = pierce;
    claimed.end.score += 10;
    WriteReplayFile(dir / "claimed.rep", claimed);
    const ProgramRun mismatch = RunProgram("--verify-replay " + dir / "claimed.rep");
    EXPECT_EQ(mismatch.status, 1);
    EXPECT_NE(mismatch.output.find("does not match"), std::string::npos) << mismatch.output;
    EXPECT_NE(mismatch.output.find("score: recorded " + std::to_string(claimed.end.score) +
                                   ", replayed " + std::to_string(pierce.end.score)),
              std::string::npos)
        << mismatch.output;

    test::WriteBytes(dir / "cut.rep", FormatReplay(pierce).substr(0, 60));
    const ProgramRun damaged = RunProgram("--verify-replay " + dir / "cut.rep");
    EXPECT_EQ(damaged.status, 1);
    EXPECT_NE(damaged.output.find("Cannot read the replay " + dir / "cut.rep" +
                                  ": the file ends inside the events"),
              std::string::npos)
        << damaged.output;

    const ProgramRun missing = RunProgram("--verify-replay");
    EXPECT_EQ(missing.status, 2) << "the option needs its file";
}

// A path for the shell's command line, bytes as they are (no path here holds a quote).
std::string Quoted(const std::string& path) {
    return "'" + path + "'";
}

bool Says(const ProgramRun& run, const std::string& text) {
    return run.output.find(text) != std::string::npos;
}

TEST(VerifyReplayCommand, SaysWhatTheVersionsLeaveUncompared) {
    const Replay pierce = Golden("pierce");
    const std::string figures = "(score, hi-score " + std::to_string(pierce.end.hiScore) +
                                ", best pierce chain " + std::to_string(pierce.end.maxPierce);
    const std::string earlierNote = "the round-end screen was drawn with an earlier picture "
                                    "version than this program's 2 (the file does not say "
                                    "which) and is not compared";

    const ProgramRun today = RunProgram("--verify-replay " + GoldenPath(kFirstFormat));
    EXPECT_EQ(today.status, 0) << today.output;
    EXPECT_TRUE(Says(today, figures + ", best combo " + std::to_string(pierce.end.maxCombo) +
                                " and the round-end screen)"))
        << today.output;
    EXPECT_FALSE(Says(today, "not compared")) << today.output;

    const ProgramRun first = RunProgram("--verify-replay " + GoldenPath(kFirstPictures));
    EXPECT_EQ(first.status, 0) << first.output;
    EXPECT_TRUE(Says(first, "score: " + std::to_string(pierce.end.score) + "\n")) << first.output;
    EXPECT_TRUE(Says(first, figures + " and best combo " + std::to_string(pierce.end.maxCombo) +
                                ")\n  " + earlierNote + "\n"))
        << first.output;

    test::TempFolder dir;
    Replay newer = pierce;
    newer.pictureVersion = kPictureVersion + 1;
    newer.end.frameHash ^= 1;
    WriteReplayFile(dir / "newer.rep", newer);
    const ProgramRun newerRun = RunProgram("--verify-replay " + dir / "newer.rep");
    EXPECT_EQ(newerRun.status, 0) << newerRun.output;
    EXPECT_TRUE(Says(newerRun, "drawn with picture version 3, newer than this program's 2, and "
                               "is not compared"))
        << newerRun.output;

    Replay claimed = Golden(kFirstPictures);
    claimed.end.score += 10;
    WriteReplayFile(dir / "claimed.rep", claimed);
    const ProgramRun mismatch = RunProgram("--verify-replay " + dir / "claimed.rep");
    EXPECT_EQ(mismatch.status, 1) << mismatch.output;
    EXPECT_TRUE(Says(mismatch, "does not match the recording:\n  score: recorded"))
        << mismatch.output;
    EXPECT_TRUE(Says(mismatch, earlierNote)) << mismatch.output;

    Replay otherRules = pierce;
    otherRules.rulesVersion = kRulesVersion + 1;
    WriteReplayFile(dir / "rules.rep", otherRules);
    const ProgramRun rules = RunProgram("--verify-replay " + dir / "rules.rep");
    EXPECT_EQ(rules.status, 1) << rules.output;
    EXPECT_TRUE(Says(rules, dir / "rules.rep" +
                                ": cannot be checked: it was recorded under rules version 2, and "
                                "this program plays rules version 1"))
        << rules.output;
    EXPECT_FALSE(Says(rules, "score:")) << "a round of other rules was played: " << rules.output;
}

// A file manager passes a name in the bytes it has on the disk: here a Latin-1 é and a
// broken UTF-8 sequence, beside a space. The program finds the file by those bytes under
// a plain C locale as under a UTF-8 one, and says it cannot read one that is not there.
TEST(VerifyReplayCommand, APathThatIsNotUtf8IsCheckedUnderAnyLocale) {
    test::TempFolder dir;
    const std::string odd = dir / "caf\xE9 \xC3\x28.rep";
    test::WriteBytes(odd, test::ReadBytes(GoldenPath("pierce")));
    for (const char* locale : {"LC_ALL=C", "LC_ALL=C.UTF-8"}) {
        SCOPED_TRACE(locale);
        const ProgramRun run = RunProgram("--verify-replay " + Quoted(odd), locale);
        EXPECT_EQ(run.status, 0) << run.output;
        EXPECT_TRUE(Says(run, "matches the recording")) << run.output;

        const ProgramRun joined = RunProgram(Quoted("--verify-replay=" + odd), locale);
        EXPECT_EQ(joined.status, 0) << joined.output;

        const ProgramRun gone =
            RunProgram("--verify-replay " + Quoted(dir / "gone\xE9.rep"), locale);
        EXPECT_EQ(gone.status, 1) << gone.output;
        EXPECT_TRUE(Says(gone, "Cannot read the replay " + dir.path() + "/gone")) << gone.output;
        EXPECT_TRUE(Says(gone, "No such file")) << gone.output;
    }
}

} // namespace
} // namespace dorobera
