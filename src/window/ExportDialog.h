#pragma once
// The records window's Export...: asks where to save the video of a round, then writes
// it on a thread of its own under a progress box whose Cancel stops it. The windows go
// on meanwhile; a stopped or failed export leaves no file.

#include "app/ReplayExport.h"
#include "records/DailyTable.h"
#include "records/HallTable.h"

#include <QCoreApplication>
#include <QObject>
#include <QString>
#include <QTimer>

#include <atomic>
#include <functional>
#include <string>
#include <thread>

class QProgressDialog;
class QWidget;

namespace dorobera {

class ExportDialog : public QObject {
    Q_DECLARE_TR_FUNCTIONS(ExportDialog)

  public:
    // Pictures and sounds come from `dataDir`; `tell` shows an error box.
    ExportDialog(QWidget* parent, std::string dataDir, std::function<void(const Message&)> tell);
    // Stops an export still running and waits for it: its file is left out.
    ~ExportDialog() override;

    // Asks where to save the video of the replay at `replayPath`, offering `name`, and
    // starts writing it there. Does nothing while another export runs, or when nothing is
    // chosen.
    void Start(const QString& name, const std::string& replayPath);
    bool Running() const { return worker_.joinable(); }
    QProgressDialog* Progress() const { return progress_; }

    // The name a round's video is offered under: its date and score, as a WebM.
    static QString SuggestedName(const HallEntry& entry);
    static QString SuggestedName(const DailyEntry& entry);

  private:
    std::string AskWhere(const QString& name);
    void Poll();

    QWidget* parent_;
    std::string dataDir_;
    std::function<void(const Message&)> tell_;
    QProgressDialog* progress_ = nullptr;
    QTimer poll_;
    std::thread worker_;
    std::atomic<int> done_{0}, total_{0};
    std::atomic<bool> stop_{false}, finished_{false};
    Message failure_; // written by the worker before `finished_`
};

} // namespace dorobera
