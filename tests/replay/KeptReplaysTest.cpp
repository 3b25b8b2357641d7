// The rule of the two kept replays, on a real folder: last.rep always takes the round,
// best.rep only when the round beats the score kept there, and neither file's failure
// costs the other.

#include "replay/KeptReplays.h"
#include "records/RecordsFiles.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

namespace dorobera {
namespace {

namespace fs = std::filesystem;
using test::TempFolder;

// Two events are enough, since a replay must end on a timer event to be read back. Rounds of
// different scores differ only in end.score, so comparing whole replays tells which round a file
// holds.
Replay Round(std::int32_t score) {
    Replay r;
    r.events = {kPressButton, kTimerEvent | kTimerTickBit};
    r.end.score = score;
    return r;
}

TEST(KeptReplays, LastTakesEveryRoundAndBestOnlyAHigherScore) {
    struct Case {
        const char* what;
        std::function<void(const std::string& dir)> before; // what the folder holds
        std::int32_t score;
        bool bestTaken;
    };
    // Returns a setup step that writes a best of the given score. The inner lambda copies score
    // because it runs long after this call has returned.
    auto best = [](std::int32_t score) {
        return [score](const std::string& dir) {
            WriteReplayFile(RecordsPath(dir, kBestReplayFile), Round(score));
        };
    };
    const Case cases[] = {
        {"no best yet", [](const std::string&) {}, 0, true},
        {"a lower best", best(40), 41, true},
        {"an equal best stays", best(41), 41, false},
        {"a higher best stays", best(900), 41, false},
        {"a best that is no replay has no score to beat",
         [](const std::string& dir) {
             test::WriteBytes(RecordsPath(dir, kBestReplayFile), "damaged");
         },
         0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder dir;
        fs::create_directory(dir / "dat");
        c.before(dir.path());
        // Raw bytes, not a parsed replay, because the damaged best cannot be parsed yet must be
        // comparable. With no best on disk the value goes unused, as that case expects the round
        // to be taken.
        const std::string bestBefore = test::ReadBytes(RecordsPath(dir.path(), kBestReplayFile));
        const Replay round = Round(c.score);

        // An empty text means no failure to report, and that holds for the damaged best too: it is
        // replaced without complaint.
        EXPECT_EQ(KeepRoundReplay(dir.path(), round).English(), "");
        EXPECT_EQ(ReadReplayFile(dir / "dat/last.rep"), round);
        if (c.bestTaken)
            EXPECT_EQ(ReadReplayFile(dir / "dat/best.rep"), round);
        else
            EXPECT_EQ(test::ReadBytes(dir / "dat/best.rep"), bestBefore);
    }
}

TEST(KeptReplays, AFileThatCannotBeWrittenCostsTheOtherNothing) {
    TempFolder dir;
    fs::create_directory(dir / "dat");
    fs::create_directory(dir / "dat/last.rep"); // a folder where the replay must go
    const Replay round = Round(7);
    const std::string failures = KeepRoundReplay(dir.path(), round).English();
    EXPECT_NE(failures.find("last.rep"), std::string::npos) << failures;
    EXPECT_EQ(failures.find("best.rep"), std::string::npos) << failures;
    EXPECT_EQ(ReadReplayFile(dir / "dat/best.rep"), round);

    fs::remove(dir / "dat/last.rep");
    fs::remove(dir / "dat/best.rep");
    // The roles are swapped: last.rep can be written again and best.rep is now the folder. A
    // folder holds no score to beat, so the round of 8 is still tried as best, and that failure
    // must name best.rep alone.
    fs::create_directory(dir / "dat/best.rep");
    const std::string second = KeepRoundReplay(dir.path(), Round(8)).English();
    EXPECT_NE(second.find("best.rep"), std::string::npos) << second;
    EXPECT_EQ(ReadReplayFile(dir / "dat/last.rep"), Round(8));
}

} // namespace
} // namespace dorobera
