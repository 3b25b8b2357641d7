// The hall of fame as a player meets it: two rounds played with real input, the table
// printed for scripts, the records window opened with H and a row watched from it.

#include "GameOnScreen.h"

#include <QColor>

#include <sstream>
#include <thread>

namespace e2e {
namespace {

const std::string kHallTitle = "Hall of fame";

// The chart's line is a strong blue; nothing else in the window is.
bool IsChartBlue(QRgb c) {
    return qBlue(c) > 150 && qRed(c) < 90 && qGreen(c) < 130;
}

class HallOfFameOnScreen : public GameOnScreen {
  protected:
    static bool TimeUp(const QImage& shot) {
        return CountPixels(shot, QRect(0, 72, 400, 50), IsWhite) >= 500;
    }

    // START, a few droppings, then TIME UP.
    void PlayARound() {
        ASSERT_TRUE(StartARound()) << Caption();
        const auto start = Clock::now();
        for (int i = 0; i < 6; ++i) {
            PointAt(kFieldSpot);
            PressButton(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(400 + 150 * i));
            ReleaseButton(1);
            std::this_thread::sleep_for(1500ms);
        }
        std::this_thread::sleep_until(start + 58s);
        ASSERT_TRUE(WaitUntil([&] { return TimeUp(Shot()); }, 25s)) << "no TIME UP";
    }

    std::optional<WindowId> HallWindow() {
        for (WindowId w : VisibleWindowsOf(game_.Process().Pid()))
            if (w != main_ && WindowName(w) == kHallTitle) return w;
        return std::nullopt;
    }

    // The lines of dorobera --scores, run without a display.
    std::vector<std::vector<std::string>> Scores(int* status) {
        const CommandResult r = RunCommand(
            {"env", "-u", "DISPLAY", (game_.Folder() / "dorobera").string(), "--scores"}, 30s);
        *status = r.status;
        std::vector<std::vector<std::string>> rows;
        std::istringstream lines(r.out);
        for (std::string line; std::getline(lines, line);) {
            std::vector<std::string> fields;
            std::istringstream cells(line);
            for (std::string cell; std::getline(cells, cell, '\t');)
                fields.push_back(cell);
            rows.push_back(fields);
        }
        return rows;
    }
};

} // namespace

TEST_F(HallOfFameOnScreen, TwoRoundsAreListedVerifiedShownWithHAndWatchedFromTheWindow) {
    ASSERT_TRUE(Launch()) << "no game window";
    PlayARound();
    PlayARound();

    // Both rounds, checked by playing their replays again, best first.
    int status = -1;
    std::vector<std::vector<std::string>> rows;
    EXPECT_TRUE(WaitUntil(
        [&] {
            rows = Scores(&status);
            return rows.size() == 3 && rows[1].size() == 8 && rows[2].size() == 8 &&
                   rows[1][6] == "verified" && rows[2][6] == "verified";
        },
        20s));
    ASSERT_EQ(status, 0);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0], (std::vector<std::string>{"rank", "score", "combo", "pierce", "date", "name",
                                                 "verified", "replay file"}));
    EXPECT_GE(std::stoi(rows[1][1]), std::stoi(rows[2][1]));
    for (size_t i = 1; i < rows.size(); ++i) {
        EXPECT_EQ(rows[i][0], std::to_string(i));
        EXPECT_TRUE(fs::is_regular_file(rows[i][7])) << rows[i][7];
    }

    // H after the round: the records window with the table and the chart.
    PointAt(kFieldSpot);
    TapKey("h");
    std::optional<WindowId> hall;
    ASSERT_TRUE(WaitUntil([&] { return (hall = HallWindow()).has_value(); }, 10s))
        << "H opened no records window";
    QImage shot;
    EXPECT_TRUE(WaitUntil(
        [&] {
            shot = CaptureWindow(*hall);
            return CountPixels(shot, shot.rect(), IsChartBlue) >= 100;
        },
        5s))
        << "no chart line";
    shot.save(QStringLiteral("hall-of-fame-on-screen.png")); // for a look by eye

    // Watch: the selected row, the best round, plays in the main window.
    WaitUntil([&] { return FocusedWindow() == hall; }, 5s);
    TapKey("alt+w");
    EXPECT_TRUE(WaitUntil([&] { return !HallWindow().has_value(); }, 10s));
    EXPECT_TRUE(WaitUntil([&] { return Caption().rfind("Replay: ", 0) == 0; }, 10s)) << Caption();
    // The replayed round comes to its own round-end screen.
    EXPECT_TRUE(WaitUntil([&] { return TimeUp(Shot()); }, 80s)) << "the watched round never ended";
    ASSERT_TRUE(CloseAndWaitForExit());
    EXPECT_EQ(game_.Process().ExitCode(), 0);
}

} // namespace e2e
