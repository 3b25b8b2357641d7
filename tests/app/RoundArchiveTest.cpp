// The one driver of the hall's replay checks, given its turns as the window gives them:
// one entry a turn, stopped for good by a turn that comes while the game is busy until
// something resumes it (a round's end, a replay's end, the hall opening), and each verdict
// reported as it comes, a verdict that could not be kept among them.

#include "app/RoundArchive.h"
#include "records/HallFiles.h"
#include "records/HallTable.h"
#include "records/RecordsFiles.h"

#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

using namespace dorobera;
namespace fs = std::filesystem;

namespace {

class RoundArchiveChecks : public testing::Test {
  protected:
    // Entries whose replays are gone: each check gives its verdict without playing.
    void SetUp() override {
        std::vector<HallEntry> table;
        for (int i = 0; i < 3; ++i) {
            HallEntry e;
            e.score = 900 - i;
            e.when = 1'800'000'000 + i;
            e.name = "Taro";
            e.replay = "20270115-08000" + std::to_string(i) + ".rep";
            table.push_back(e);
        }
        fs::create_directories(RecordsPath(folder_.path(), kHallReplayFolder));
        test::WriteBytes(RecordsPath(folder_.path(), kHallTableFile), FormatHallTable(table));
    }

    std::size_t Checked() const {
        const std::vector<HallEntry>& table = archive_.Hall().Table();
        return std::size_t(std::count_if(table.begin(), table.end(), [](const HallEntry& e) {
            return e.verdict != Verdict::Unchecked;
        }));
    }

    test::TempFolder folder_;
    RoundArchive archive_{folder_.path(), folder_.path(), "1.0", [] { return 1'800'000'100; }};
};

} // namespace

TEST_F(RoundArchiveChecks, OneEntryATurnAndNoneWhileTheGameIsBusy) {
    EXPECT_FALSE(archive_.ChecksWanted()) << "checks before the hall was read";
    archive_.ResumeChecks();
    EXPECT_FALSE(archive_.ChecksWanted()) << "a hall not read has nothing to check";
    EXPECT_TRUE(archive_.OpenHall().empty());
    ASSERT_EQ(archive_.Hall().Table().size(), 3u);
    ASSERT_TRUE(archive_.ChecksWanted()) << "opening the hall starts the checks";

    // A round started: the next turn checks nothing and the driver stops there.
    EXPECT_FALSE(archive_.CheckStep(true).checked);
    EXPECT_FALSE(archive_.ChecksWanted());
    EXPECT_FALSE(archive_.CheckStep(false).checked) << "a turn of a stopped driver";
    EXPECT_EQ(Checked(), 0u);

    // The round over: on again, one entry a turn, until none is left.
    archive_.ResumeChecks();
    for (std::size_t turn = 1; turn <= 3; ++turn) {
        const RoundArchive::CheckTurn t = archive_.CheckStep(false);
        EXPECT_TRUE(t.checked) << "turn " << turn;
        EXPECT_TRUE(t.why.Empty()) << "turn " << turn;
        EXPECT_EQ(Checked(), turn);
    }
    EXPECT_EQ(archive_.Hall().Table()[0].verdict, Verdict::ReplayMissing);
    EXPECT_FALSE(archive_.CheckStep(false).checked);
    EXPECT_FALSE(archive_.ChecksWanted()) << "the driver runs on with nothing left";
    archive_.ResumeChecks();
    EXPECT_FALSE(archive_.ChecksWanted()) << "resumed with nothing left";
}

// The hall opened again (H) while the driver stood stopped: it goes on from where it was.
TEST_F(RoundArchiveChecks, OpeningTheHallAgainResumesAStoppedDriver) {
    archive_.OpenHall();
    ASSERT_TRUE(archive_.CheckStep(false).checked);
    archive_.CheckStep(true);
    ASSERT_FALSE(archive_.ChecksWanted());
    EXPECT_TRUE(archive_.OpenHall().empty());
    EXPECT_TRUE(archive_.ChecksWanted());
    while (archive_.CheckStep(false).checked) {
    }
    EXPECT_EQ(Checked(), 3u);
}

// The records folder gone from under the hall: each verdict is still given, and why it
// could not be kept is told with it; the driver goes on.
TEST_F(RoundArchiveChecks, AVerdictThatCannotBeKeptIsTold) {
    archive_.OpenHall();
    const std::string dat = RecordsFolderPath(folder_.path(), kDatFolder);
    fs::remove_all(dat);
    test::WriteBytes(dat, std::string("no folder"));
    const RoundArchive::CheckTurn t = archive_.CheckStep(false);
    EXPECT_TRUE(t.checked);
    EXPECT_FALSE(t.why.Empty());
    EXPECT_TRUE(archive_.ChecksWanted());
}
