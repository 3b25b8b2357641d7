#pragma once
// The records window's Export...: asks where to save the video of a round, then has
// dorobera-export write it, in a process of its own, under a progress box whose Cancel
// stops it. The windows go on meanwhile, and the game never loads FFmpeg's libraries; a
// stopped or failed export leaves no file.

#include "base/Message.h"
#include "records/DailyTable.h"
#include "records/HallTable.h"

#include <QCoreApplication>
#include <QObject>
#include <QString>

#include <functional>
#include <string>

class QProcess;
class QProgressDialog;
class QWidget;

namespace dorobera {

class ExportDialog : public QObject {
    Q_DECLARE_TR_FUNCTIONS(ExportDialog)

  public:
    // `program` is dorobera-export (ExportProgramPath); `tell` shows an error box.
    ExportDialog(QWidget* parent, std::string program, std::function<void(const Message&)> tell);
    // Stops an export still running and waits for it: its file is left out.
    ~ExportDialog() override;

    // Asks where to save the video of the replay at `replayPath`, offering `name`, and
    // starts writing it there. Does nothing while another export runs, or when nothing is
    // chosen.
    void Start(const QString& name, const std::string& replayPath);
    bool Running() const { return process_ != nullptr; }
    QProgressDialog* Progress() const { return progress_; }

    // The name a round's video is offered under: its date and score, as a WebM.
    static QString SuggestedName(const HallEntry& entry);
    static QString SuggestedName(const DailyEntry& entry);

  private:
    std::string AskWhere(const QString& name);
    void ReadProgress();
    void Finished(int status, bool crashed);
    void Stop();

    QWidget* parent_;
    std::string program_;
    std::function<void(const Message&)> tell_;
    QProgressDialog* progress_ = nullptr;
    QProcess* process_ = nullptr;
    QByteArray said_; // what the export has said on its standard error
    bool stopping_ = false;
};

} // namespace dorobera
