/*
 * Lists the counted days from the daily keeper in a table, with a chart and a few figures below,
 * and offers four actions on the selected day. The constructor builds the widgets, connects them
 * and calls Fill once, so the view shows the keeper's records as they were when it was made. Each
 * action asks Selected for the day and hands it to the keeper, the exporter or the watch callback;
 * errors of copying and saving go to tell_.
 */
#include "window/DailyView.h"

#include "app/Translations.h"
#include "window/ExportDialog.h"
#include "window/ScoreChart.h"

#include <QClipboard>
#include <QDir>
#include <QFileDialog>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace dorobera {

namespace {

// Digits line up on the right. The table takes ownership of the cell once setItem has it.
QTableWidgetItem* Cell(const QString& text) {
    auto* item = new QTableWidgetItem(text);
    item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    item->setFlags(item->flags() & ~Qt::ItemIsEditable);
    return item;
}

} // namespace

// The keeper and the exporter are held by reference and must outlive the view.
DailyView::DailyView(DailyKeeper& keeper, QWidget* parent, ExportDialog& exporter,
                     std::function<void(const std::string&)> watch,
                     std::function<void(const Message&)> tell)
    : QWidget(parent), keeper_(keeper), exporter_(exporter), watch_(std::move(watch)),
      tell_(std::move(tell)) {
    table_ = new QTableWidget(0, kColumns, this);
    table_->setHorizontalHeaderLabels({tr("Day"), tr("Score"), tr("Combo"), tr("Pierce")});
    table_->verticalHeader()->hide();
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_->setSelectionMode(QAbstractItemView::SingleSelection);
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    chart_ = new ScoreChart(this);
    figures_ = new QLabel(this);
    watchButton_ = new QPushButton(tr("Wa&tch"), this);
    shareButton_ = new QPushButton(tr("Copy &share line"), this);
    saveButton_ = new QPushButton(tr("Save &replay..."), this);
    exportButton_ = new QPushButton(tr("&Export..."), this);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(watchButton_);
    buttons->addWidget(shareButton_);
    buttons->addWidget(saveButton_);
    buttons->addWidget(exportButton_);
    buttons->addStretch(1);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(table_, 1);
    layout->addWidget(new QLabel(tr("Counted scores of the last %1 days").arg(kChartDays)));
    layout->addWidget(chart_, 1);
    layout->addWidget(figures_);
    layout->addLayout(buttons);

    connect(watchButton_, &QPushButton::clicked, this, [this] {
        if (const std::optional<DayDate> day = Selected()) watch_(keeper_.ReplayPathOf(*day));
    });
    // The button is off while no day is selected, so a false here is put down to the day's replay.
    connect(shareButton_, &QPushButton::clicked, this, [this] {
        if (!CopyShareLine())
            tell_(Message(QT_TRANSLATE_NOOP("Message", "The share line cannot be made: the "
                                                       "day's replay cannot be read")));
    });
    connect(saveButton_, &QPushButton::clicked, this, [this] { AskWhereToSave(); });
    connect(exportButton_, &QPushButton::clicked, this, [this] {
        const std::optional<DayDate> day = Selected();
        if (!day) return;
        // The suggested name needs the score, so the day's entry is looked up again. Other kinds
        // of entry for the same day are passed over, as the table lists counted ones only.
        for (const DailyEntry& e : keeper_.Table())
            if (e.day == *day && e.kind == DailyKind::Counted)
                return exporter_.Start(ExportDialog::SuggestedName(e), keeper_.ReplayPathOf(*day));
    });
    // Connected before Fill, whose selectRow already sends this signal.
    connect(table_, &QTableWidget::itemSelectionChanged, this, [this] {
        const bool any = Selected().has_value();
        for (QPushButton* b : {watchButton_, shareButton_, saveButton_, exportButton_})
            b->setEnabled(any);
    });
    Fill();
}

// Holds pointers into the keeper's table, which must not change until the rows are written.
void DailyView::Fill() {
    std::vector<const DailyEntry*> counted;
    for (const DailyEntry& e : keeper_.Table())
        if (e.kind == DailyKind::Counted) counted.push_back(&e);
    // Nothing is sorted here: this relies on the keeper's table running from the oldest day to the
    // newest.
    std::reverse(counted.begin(), counted.end()); // the newest day first
    // The rows must exist first, since setItem ignores a row outside the table.
    table_->setRowCount(int(counted.size()));
    for (int row = 0; row < int(counted.size()); ++row) {
        const DailyEntry& e = *counted[std::size_t(row)];
        table_->setItem(row, kDay, Cell(QString::fromStdString(FormatDayDate(e.day))));
        table_->setItem(row, kScore, Cell(QString::number(e.score)));
        table_->setItem(row, kCombo, Cell(QString::number(e.combo)));
        table_->setItem(row, kPierce, Cell(QString::number(e.pierce)));
    }
    table_->horizontalHeader()->setSectionResizeMode(kDay, QHeaderView::Stretch);

    const DailyFigures f = keeper_.Figures();
    std::vector<std::int32_t> scores;
    // A day without a score becomes 0 and keeps its place, so the bars stay one per day: 1200,
    // none, 900 is drawn as 1200, 0, 900.
    for (const std::optional<std::int32_t>& s : f.lastDays)
        scores.push_back(s.value_or(0));
    chart_->SetScores(std::move(scores), f.best ? f.best->score : 0);
    const QString best = f.best ? tr("%1 on %2")
                                      .arg(f.best->score)
                                      .arg(QString::fromStdString(FormatDayDate(f.best->day)))
                                : QStringLiteral("-");
    // Each arg fills the lowest marker still left, so the text of best, put in first, must not
    // contain a marker such as %2 itself. A score with a date, or the dash, has none.
    figures_->setText(tr("Best day: %1\nCurrent streak: %2 days, longest: %3 days\nPractice "
                         "rounds today: %4")
                          .arg(best)
                          .arg(f.currentStreak)
                          .arg(f.longestStreak)
                          .arg(f.practiceToday));
    if (table_->rowCount() > 0) table_->selectRow(0);
    // Needed besides the selection signal: an empty table selects nothing and sends none, and new
    // buttons start enabled.
    for (QPushButton* b : {watchButton_, shareButton_, saveButton_, exportButton_})
        b->setEnabled(table_->rowCount() > 0);
}

// The day is read back from the text of its cell, so what FormatDayDate writes there must be what
// ParseDayDate understands. Showing the day in another form would break all four buttons. A
// selected row gives several cells; the first is enough to find the row.
std::optional<DayDate> DailyView::Selected() const {
    const QList<QTableWidgetItem*> selected = table_->selectedItems();
    if (selected.isEmpty()) return std::nullopt;
    const QTableWidgetItem* day = table_->item(selected.first()->row(), kDay);
    return day ? ParseDayDate(day->text().toStdString()) : std::nullopt;
}

bool DailyView::CopyShareLine() {
    const std::optional<DayDate> day = Selected();
    if (!day) return false;
    const std::string line = keeper_.ShareLineOf(*day);
    // The keeper answers with an empty line when it cannot make one; the clipboard is touched only
    // after this check.
    if (line.empty()) return false;
    QGuiApplication::clipboard()->setText(QString::fromStdString(line));
    return true;
}

Message DailyView::SaveReplayTo(const std::string& path) {
    const std::optional<DayDate> day = Selected();
    // An empty Message means no error, and it is also the answer when no day is selected.
    // AskWhereToSave therefore checks the selection itself, before it opens the dialog.
    if (!day) return {};
    return keeper_.SaveReplayAs(*day, path);
}

void DailyView::AskWhereToSave() {
    const std::optional<DayDate> day = Selected();
    if (!day) return;
    const QString suggested =
        QDir::home().filePath(QString::fromStdString(DailyKeeper::SaveName(*day)));
    const QString path =
        QFileDialog::getSaveFileName(this, tr("Save replay"), suggested, tr("Replays (*.rep)"));
    // The path is empty when the player cancels. Otherwise it is turned into the file system's own
    // bytes, the form in which paths are passed on as std::string.
    if (path.isEmpty()) return;
    if (const Message why = SaveReplayTo(QFile::encodeName(path).toStdString()); !why.Empty())
        tell_(why);
}

} // namespace dorobera
