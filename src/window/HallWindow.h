#pragma once
// The records window (H): the ten best rounds, the scores of the last rounds as a
// chart, and the player's lifetime figures. A row's name can be edited; Watch shows
// the selected round in the main window; Export... writes it as a video (ExportDialog);
// Clear... asks, then moves the hall aside. The
// main window checks the entries and has the table filled again after each.

#include "app/DailyKeeper.h"
#include "app/HallKeeper.h"

#include <QCoreApplication>
#include <QDialog>

#include <functional>
#include <string>

class QLabel;
class QPushButton;
class QTableWidget;

namespace dorobera {

class ExportDialog;
class DailyView;
class ScoreChart;

class HallWindow : public QDialog {
    Q_DECLARE_TR_FUNCTIONS(HallWindow)

  public:
    enum Column { kRank, kName, kScore, kCombo, kPierce, kDate, kVerified, kColumns };

    // `hiScore` is the record the chart draws its line at. `watch` is told the replay
    // file to show; `tell` shows an error box; `named` is told the name the player gave
    // a row, as it is given.
    HallWindow(HallKeeper& keeper, std::int32_t hiScore, QWidget* parent,
               std::function<void(const std::string&)> watch,
               std::function<void(const Message&)> tell,
               std::function<void(const std::string&)> named, DailyKeeper* daily = nullptr);
    ~HallWindow() override;

    // Shows the table as the keeper has it now.
    void Refill() { Fill(); }

    QTableWidget* Table() const { return table_; }
    ScoreChart* Chart() const { return chart_; }
    QLabel* Figures() const { return figures_; }
    QPushButton* WatchButton() const { return watchButton_; }
    QPushButton* ClearButton() const { return clearButton_; }
    QPushButton* ExportButton() const { return exportButton_; }
    ExportDialog* Exporter() const { return exporter_; }
    // The Daily view, a tab beside the hall's, when the window was given the daily keeper.
    DailyView* Daily() const { return daily_; }

    // The words a verdict is shown in.
    static QString VerdictText(Verdict verdict);

  private:
    void Fill();
    void FillFigures();
    void Renamed(int row, int column);
    void WatchSelected();
    void ExportSelected();
    void AskToClear();

    HallKeeper& keeper_;
    std::function<void(const std::string&)> watch_;
    std::function<void(const Message&)> tell_;
    std::function<void(const std::string&)> named_;
    QTableWidget* table_ = nullptr;
    ScoreChart* chart_ = nullptr;
    QLabel* figures_ = nullptr;
    QPushButton* watchButton_ = nullptr;
    QPushButton* clearButton_ = nullptr;
    QPushButton* exportButton_ = nullptr;
    ExportDialog* exporter_ = nullptr;
    DailyView* daily_ = nullptr;
    bool filling_ = false;
};

} // namespace dorobera
