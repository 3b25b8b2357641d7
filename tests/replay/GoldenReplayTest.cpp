// The golden rounds under data/: each one replays to the very score, records and
// round-end screen it was recorded with, so a change to any rule of the game shows up
// here; and the program's own --verify-replay says the same.

#include "ScriptedRound.h"
#include "drawing/Game.h"
#include "replay/ReplayDrive.h"
#include "support/TempFolder.h"
#include "window/ReplayCheck.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <sys/wait.h>

namespace dorobera {
namespace {

const char* const kGoldenRounds[] = {"quiet", "pierce", "gas", "restart", "busy"};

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
// that meet the rule no longer replay to their recorded end.
TEST(GoldenReplay, AChangedRuleMakesThemFail) {
    const ChangedRule rules[] = {
        {"a combo window of 10 ticks rather than 50",
         [](Game& g) {
             if (g.ComboTimer == 49) g.ComboTimer = 9;
         },
         {"pierce", "gas", "restart", "busy"}},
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

struct ProgramRun {
    int status;
    std::string output;
};

ProgramRun RunProgram(const std::string& args) {
    const std::string command = std::string(DOROBERA_BUILD_DIR) + "/dorobera " + args + " 2>&1";
    FILE* pipe = ::popen(command.c_str(), "r");
    ProgramRun run{-1, {}};
    if (!pipe) return run;
    char buffer[4096];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
        run.output.append(buffer, n);
    const int status = ::pclose(pipe);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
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

} // namespace
} // namespace dorobera
