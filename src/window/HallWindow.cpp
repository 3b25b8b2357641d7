/*
 * Shows the keeper's table, history and lifetime figures in a modal dialog, with a second tab when
 * a daily keeper is given. Fill rebuilds the rows from the keeper, so row n stands for entry n of
 * keeper_.Table(), and renaming, watching and exporting find their entry by that index. An edited
 * name goes to the keeper first and comes back to the screen through a later Fill, with filling_
 * telling the window's own writes from the player's. Watching closes the dialog before the replay
 * is handed on; exporting and clearing leave it open.
 */
#include "window/HallWindow.h"

#include "app/Places.h"
#include "window/DailyView.h"
#include "window/ExportDialog.h"
#include "window/QuestionBox.h"
#include "window/ScoreChart.h"

#include <QDateTime>
#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace dorobera {

namespace {

// A new item can be edited by default, so the flag is taken away unless asked for. The table's
// edit triggers hold for every cell, and this flag alone keeps them to the name column. The caller
// hands the item to setItem, which makes the table its owner.
QTableWidgetItem* Cell(const QString& text, bool editable = false,
                       Qt::Alignment align = Qt::AlignRight | Qt::AlignVCenter) {
    auto* item = new QTableWidgetItem(text);
    item->setTextAlignment(align);
    item->setFlags(editable ? item->flags() | Qt::ItemIsEditable
                            : item->flags() & ~Qt::ItemIsEditable);
    return item;
}

// Hours are neither padded nor wrapped into days, while minutes and seconds take two digits: 3725
// gives 1:02:05 and 90000 gives 25:00:00.
QString Duration(std::int64_t seconds) {
    return QStringLiteral("%1:%2:%3")
        .arg(seconds / 3600)
        .arg(seconds / 60 % 60, 2, 10, QLatin1Char('0'))
        .arg(seconds % 60, 2, 10, QLatin1Char('0'));
}

} // namespace

// The callbacks are moved into the members before the body runs, so the body must use tell_ and
// watch_: the parameters of those names no longer hold them. The signals are connected before the
// first Fill, which therefore already relies on filling_.
HallWindow::HallWindow(HallKeeper& keeper, std::int32_t hiScore, QWidget* parent,
                       std::function<void(const std::string&)> watch,
                       std::function<void(const Message&)> tell,
                       std::function<void(const std::string&)> named, DailyKeeper* daily)
    : QDialog(parent), keeper_(keeper), watch_(std::move(watch)), tell_(std::move(tell)),
      named_(std::move(named)) {
    setWindowTitle(tr("Hall of fame"));
    setModal(true);
    table_ = new QTableWidget(0, kColumns, this);
    table_->setHorizontalHeaderLabels({tr("Rank"), tr("Name"), tr("Score"), tr("Combo"),
                                       tr("Pierce"), tr("Date"), tr("Verified")});
    table_->verticalHeader()->hide();
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_->setSelectionMode(QAbstractItemView::SingleSelection);
    // Typing on a selected row can open the editor as well as a double click, but only where Cell
    // left the item editable.
    table_->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                            QAbstractItemView::AnyKeyPressed);
    table_->horizontalHeader()->setSectionResizeMode(kName, QHeaderView::Stretch);
    // Rows of one line of text, and room for all ten without scrolling.
    table_->verticalHeader()->setDefaultSectionSize(table_->fontMetrics().height() + 8);
    table_->setMinimumHeight(table_->horizontalHeader()->sizeHint().height() +
                             int(kHallSize) * table_->verticalHeader()->defaultSectionSize() +
                             2 * table_->frameWidth());
    chart_ = new ScoreChart(this);
    figures_ = new QLabel(this);
    figures_->setTextFormat(Qt::RichText);
    watchButton_ = new QPushButton(tr("&Watch"), this);
    clearButton_ = new QPushButton(tr("&Clear..."), this);
    exportButton_ = new QPushButton(tr("&Export..."), this);
    // Made before the Daily page, which is given a reference to it. Both pages thus share one
    // exporter, and with it the limit of one export at a time.
    exporter_ = new ExportDialog(this, ExportProgramPath(ProgramFolder()), tell_);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    buttons->addButton(watchButton_, QDialogButtonBox::ActionRole);
    buttons->addButton(exportButton_, QDialogButtonBox::ActionRole);
    buttons->addButton(clearButton_, QDialogButtonBox::ResetRole);

    auto* hallPage = new QWidget(this);
    auto* layout = new QVBoxLayout(hallPage);
    layout->addWidget(table_);
    layout->addWidget(new QLabel(tr("Scores of the last %1 rounds").arg(ScoreChart::kRounds)));
    layout->addWidget(chart_, 1);
    layout->addWidget(figures_);
    auto* tabs = new QTabWidget(this);
    tabs->addTab(hallPage, tr("Hall of fame"));
    // Without a daily keeper there is no second tab, and Daily() stays null.
    if (daily) {
        daily_ = new DailyView(
            *daily, this, *exporter_,
            [this](const std::string& path) {
                // Closed first and told second, the same order as in WatchSelected.
                accept();
                watch_(path);
            },
            tell_);
        tabs->addTab(daily_, tr("Daily"));
    }
    // Watch and Clear... are the hall's.
    connect(tabs, &QTabWidget::currentChanged, this, [this](int page) {
        // The hall's page was added first, so its index is 0.
        watchButton_->setVisible(page == 0);
        clearButton_->setVisible(page == 0);
    });
    auto* outer = new QVBoxLayout(this);
    outer->addWidget(tabs);
    outer->addWidget(buttons);
    resize(680, 680);

    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(watchButton_, &QPushButton::clicked, this, [this] { WatchSelected(); });
    connect(clearButton_, &QPushButton::clicked, this, [this] { AskToClear(); });
    connect(exportButton_, &QPushButton::clicked, this, [this] { ExportSelected(); });
    // This signal also comes when the program sets an item, not just when the player edits one;
    // Renamed sorts the two out.
    connect(table_, &QTableWidget::cellChanged, this,
            [this](int row, int column) { Renamed(row, column); });
    connect(table_, &QTableWidget::itemSelectionChanged, this, [this] {
        watchButton_->setEnabled(!table_->selectedItems().isEmpty());
        exportButton_->setEnabled(!table_->selectedItems().isEmpty());
    });

    std::vector<std::int32_t> scores;
    for (const HistoryLine& h : keeper_.History())
        scores.push_back(h.score);
    chart_->SetScores(std::move(scores), hiScore);
    Fill();
    if (table_->rowCount() > 0) table_->selectRow(0);
    // Set by hand because an empty table selects nothing and so sends no selection signal, which
    // would leave both buttons enabled with no round to act on.
    watchButton_->setEnabled(table_->rowCount() > 0);
    exportButton_->setEnabled(table_->rowCount() > 0);
}

// The table's own signals as it is taken apart would reach a window half gone.
HallWindow::~HallWindow() {
    table_->disconnect(this);
}

// Unchecked leaves the switch for the last return, which also serves a value outside the
// enumeration. As there is no default case, a compiler that warns of unhandled enumerators will
// point here when a verdict is added.
QString HallWindow::VerdictText(Verdict verdict) {
    switch (verdict) {
    case Verdict::Verified:
        return tr("verified");
    case Verdict::Mismatch:
        return tr("does not replay");
    case Verdict::ReplayMissing:
        return tr("replay missing");
    case Verdict::ReplayDamaged:
        return tr("replay damaged");
    case Verdict::Unchecked:
        break;
    }
    return tr("checking...");
}

// Safe to call again whenever the keeper's table has changed, as it replaces every row. filling_
// has to stay set throughout: each setItem sends cellChanged, and for the name column Renamed
// would then rename the entry and queue another Fill, which would do the same without end.
void HallWindow::Fill() {
    filling_ = true;
    const std::vector<HallEntry>& entries = keeper_.Table();
    // Surplus rows go here together with their items. In the rows that stay, setItem deletes the
    // old item as it puts in the new one, so no pointer to an item may be kept across a Fill.
    table_->setRowCount(int(entries.size()));
    for (int row = 0; row < int(entries.size()); ++row) {
        const HallEntry& e = entries[std::size_t(row)];
        // The rank is the entry's place in the keeper's order, counted from 1; it is not stored in
        // the entry.
        table_->setItem(row, kRank, Cell(QString::number(row + 1)));
        table_->setItem(
            row, kName,
            Cell(QString::fromStdString(e.name), true, Qt::AlignLeft | Qt::AlignVCenter));
        table_->setItem(row, kScore, Cell(QString::number(e.score)));
        table_->setItem(row, kCombo, Cell(QString::number(e.combo)));
        table_->setItem(row, kPierce, Cell(QString::number(e.pierce)));
        // The entry holds seconds since the epoch, shown here in the computer's local time.
        table_->setItem(row, kDate,
                        Cell(QDateTime::fromSecsSinceEpoch(e.when).toString(
                            QStringLiteral("yyyy-MM-dd HH:mm"))));
        QTableWidgetItem* verdict = Cell(VerdictText(e.verdict), false, Qt::AlignCenter);
        // The three failed verdicts are shown in red; a verified entry and one still being checked
        // keep the usual colour.
        if (e.verdict == Verdict::Mismatch || e.verdict == Verdict::ReplayMissing ||
            e.verdict == Verdict::ReplayDamaged)
            verdict->setForeground(QColor(190, 30, 30));
        table_->setItem(row, kVerified, verdict);
    }
    table_->resizeColumnsToContents();
    table_->horizontalHeader()->setSectionResizeMode(kName, QHeaderView::Stretch);
    // Clearing takes the history as well, so the button stays enabled for an empty table as long
    // as rounds are on record.
    clearButton_->setEnabled(!entries.empty() || !keeper_.History().empty());
    FillFigures();
    filling_ = false;
}

// Each use of the row pattern fills two pairs of label and value, and the last passes empty
// strings for its second pair. The four texts go into one arg call, which replaces all the markers
// in a single pass, so a percent sign within a text is not taken for a marker.
void HallWindow::FillFigures() {
    const Lifetime life = LifetimeFigures(keeper_.History());
    const QString row = QStringLiteral("<tr><td>%1</td><td align=right>&nbsp;&nbsp;%2</td>"
                                       "<td>&nbsp;&nbsp;&nbsp;&nbsp;</td>"
                                       "<td>%3</td><td align=right>&nbsp;&nbsp;%4</td></tr>");
    // With no recent rounds there is no average to show, so a dash stands in its place; otherwise
    // it has one decimal, as in 12.5.
    const QString recent =
        life.recentRounds > 0 ? QString::number(life.recentAverage, 'f', 1) : QStringLiteral("-");
    figures_->setText(QStringLiteral("<table>") +
                      row.arg(tr("Rounds played"), QString::number(life.rounds), tr("Time played"),
                              Duration(life.secondsPlayed)) +
                      row.arg(tr("Droppings released"), QString::number(life.drops),
                              tr("Cars destroyed"), QString::number(life.cars)) +
                      row.arg(tr("Gas used"), QString::number(life.gas),
                              tr("Average score, last %1 rounds").arg(kRecentRounds), recent) +
                      row.arg(tr("Best score, last %1 rounds").arg(kRecentRounds),
                              QString::number(life.recentBest), QString(), QString()) +
                      QStringLiteral("</table>"));
}

// A refused name needs no undoing here: the Fill queued at the end shows whatever name the keeper
// holds by then.
void HallWindow::Renamed(int row, int column) {
    if (filling_ || column != kName) return;
    // A copy from before the renaming. Comparing it with the name afterwards tells named_ only of
    // a real change, whatever message Rename returned.
    const std::string before = keeper_.PlayerName();
    const Message why =
        keeper_.Rename(std::size_t(row), table_->item(row, kName)->text().toStdString());
    if (!why.Empty()) tell_(why);
    if (keeper_.PlayerName() != before) named_(keeper_.PlayerName());
    // The edited item is still in use while this signal runs: the table is filled anew
    // once it has returned.
    QTimer::singleShot(0, this, [this] { Fill(); });
}

// A selection is one whole row, so its first item is enough to find the row.
void HallWindow::WatchSelected() {
    const QList<QTableWidgetItem*> selected = table_->selectedItems();
    if (selected.isEmpty()) return;
    const std::size_t row = std::size_t(selected.first()->row());
    // The keeper's table may have become shorter since the last Fill, so the row shown is checked
    // against it before it is used as an index.
    if (row >= keeper_.Table().size()) return;
    // The path is worked out and copied while the entry is at hand, before accept and the callback
    // run other code.
    const std::string path = keeper_.ReplayPath(keeper_.Table()[row]);
    accept();
    watch_(path);
}

// Unlike WatchSelected, this leaves the window open, as the exporter works under it with its own
// progress box.
void HallWindow::ExportSelected() {
    const QList<QTableWidgetItem*> selected = table_->selectedItems();
    if (selected.isEmpty()) return;
    const std::size_t row = std::size_t(selected.first()->row());
    if (row >= keeper_.Table().size()) return;
    // A copy: the table may be filled anew while the file dialog asks.
    const HallEntry entry = keeper_.Table()[row];
    exporter_->Start(ExportDialog::SuggestedName(entry), keeper_.ReplayPath(entry));
}

void HallWindow::AskToClear() {
    if (!AskYesNoDefaultNo(this, windowTitle(),
                           tr("Clear the hall of fame and the history of your rounds?\n\nThey "
                              "are kept aside in a folder beside the save file, which stays as "
                              "it is.")))
        return;
    std::string keptIn;
    const Message why = keeper_.Clear(QDateTime::currentSecsSinceEpoch(), keptIn);
    if (!why.Empty()) tell_(why);
    // The chart loses its scores but keeps the line of the record. Fill does not touch the chart,
    // so it has to be emptied here.
    chart_->SetScores({}, chart_->HiScore());
    Fill();
}

} // namespace dorobera
