// How long the records window takes to open over a full hall of fame (ten entries) and a
// full history (10,000 rounds): the files read, the window built and painted once. Set
// against a floor measured in the same run: a bare dialog with a table of the same ten
// rows, built and painted the same way. Run: QT_QPA_PLATFORM=offscreen build/hall_window
//
// Prints the median of each over the runs, their ratio, and the very first opening.

#include "app/HallKeeper.h"
#include "records/HallFiles.h"
#include "window/HallWindow.h"

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QVBoxLayout>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <vector>

using namespace dorobera;

namespace {

constexpr int kRuns = 15;

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

void FillRecords(const std::string& dir) {
    std::filesystem::create_directories(HallPlaces(dir).replayDir);
    std::vector<HallEntry> table;
    std::vector<HallEntry> dropped;
    for (int i = 0; i < int(kHallSize); ++i) {
        HallEntry e;
        e.score = 1000 - 37 * i;
        e.combo = 20 - i;
        e.pierce = 3;
        e.when = 1'800'000'000 + i;
        e.name = "Player " + std::to_string(i);
        e.replay = HallReplayName(e.when, 1);
        e.verdict = Verdict::Verified;
        e.checkedBy = DOROBERA_VERSION;
        OfferRound(table, e, dropped);
    }
    SaveHallTable(dir, table);
    std::vector<HistoryLine> history;
    for (int i = 0; i < int(kMostHistoryLines); ++i)
        AddToHistory(history, {.when = 1'700'000'000 + 70 * i,
                               .score = (i * 7919) % 900,
                               .combo = 5,
                               .pierce = 2,
                               .drops = 30,
                               .cars = 20,
                               .gas = 1});
    SaveHistory(dir, history);
}

double OpenHall(const std::string& dir) {
    QElapsedTimer t;
    t.start();
    HallKeeper keeper(dir, dir, DOROBERA_VERSION);
    keeper.Load();
    HallWindow window(
        keeper, 1000, nullptr, [](const std::string&) {}, [](const Message&) {},
        [](const std::string&) {});
    window.show();
    window.grab();
    return double(t.nsecsElapsed()) / 1e6;
}

double OpenBareDialog() {
    QElapsedTimer t;
    t.start();
    QDialog dialog;
    auto* table = new QTableWidget(int(kHallSize), HallWindow::kColumns, &dialog);
    for (int row = 0; row < table->rowCount(); ++row)
        for (int column = 0; column < table->columnCount(); ++column)
            table->setItem(row, column, new QTableWidgetItem(QStringLiteral("1000")));
    (new QVBoxLayout(&dialog))->addWidget(table);
    dialog.resize(680, 620);
    dialog.show();
    dialog.grab();
    return double(t.nsecsElapsed()) / 1e6;
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QTemporaryDir dir;
    FillRecords(dir.path().toStdString());
    // The first window of a process also pays for Qt's styles and fonts; in the game the
    // main window has paid most of that before H.
    const double first = OpenHall(dir.path().toStdString());
    std::vector<double> hall, bare;
    for (int i = 0; i < kRuns; ++i) {
        hall.push_back(OpenHall(dir.path().toStdString()));
        bare.push_back(OpenBareDialog());
    }
    const double h = Median(hall), b = Median(bare);
    std::printf("records window, 10 entries and 10,000 rounds: %.1f ms (median of %d)\n", h, kRuns);
    std::printf("bare dialog with a table of ten rows:          %.1f ms\n", b);
    std::printf("ratio: %.2f x\n", h / b);
    std::printf("the first records window of the process: %.1f ms\n", first);
    return 0;
}
