#pragma once
// The records window's Daily view: the counted score of each of the last days as a chart,
// the best day, the current and longest streak, today's practice rounds, and the counted
// days, newest first; the selected day's replay can be watched, its share line copied to
// the clipboard and its replay saved under a name with its date. What it shows and does
// is the daily keeper's (app/DailyKeeper.h).

#include "app/DailyKeeper.h"

#include <QCoreApplication>
#include <QWidget>

#include <functional>
#include <optional>
#include <string>

class QLabel;
class QPushButton;
class QTableWidget;

namespace dorobera {

class ExportDialog;
class ScoreChart;

class DailyView : public QWidget {
    Q_DECLARE_TR_FUNCTIONS(DailyView)

  public:
    enum Column { kDay, kScore, kCombo, kPierce, kColumns };

    // `watch` is told a replay to show; `tell` shows an error box; `exporter` writes a
    // day's video, as it writes the hall's.
    DailyView(DailyKeeper& keeper, QWidget* parent, ExportDialog& exporter,
              std::function<void(const std::string&)> watch,
              std::function<void(const Message&)> tell);

    QTableWidget* Table() const { return table_; }
    ScoreChart* Chart() const { return chart_; }
    QLabel* Figures() const { return figures_; }
    QPushButton* WatchButton() const { return watchButton_; }
    QPushButton* ShareButton() const { return shareButton_; }
    QPushButton* SaveButton() const { return saveButton_; }
    QPushButton* ExportButton() const { return exportButton_; }

    // The selected day's share line on the clipboard; false, with the clipboard as it
    // was, when no day is selected or its replay cannot be read.
    bool CopyShareLine();
    // The selected day's replay saved at `path`; what went wrong, if anything.
    Message SaveReplayTo(const std::string& path);

  private:
    void Fill();
    std::optional<DayDate> Selected() const;
    void AskWhereToSave();

    DailyKeeper& keeper_;
    ExportDialog& exporter_;
    std::function<void(const std::string&)> watch_;
    std::function<void(const Message&)> tell_;
    QTableWidget* table_ = nullptr;
    ScoreChart* chart_ = nullptr;
    QLabel* figures_ = nullptr;
    QPushButton* watchButton_ = nullptr;
    QPushButton* shareButton_ = nullptr;
    QPushButton* saveButton_ = nullptr;
    QPushButton* exportButton_ = nullptr;
};

} // namespace dorobera
