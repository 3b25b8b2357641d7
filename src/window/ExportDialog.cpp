#include "window/ExportDialog.h"

#include "video/VideoFormats.h"
#include "video/VideoWriter.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QPointer>
#include <QProgressDialog>
#include <QStandardPaths>
#include <QStringList>

#include <memory>

namespace dorobera {

namespace {

constexpr int kPollMs = 100;

// The formats this system's FFmpeg can write, as a file dialog's filters, WebM first.
QStringList Filters() {
    QStringList filters;
    for (const VideoFormat& f : kVideoFormats)
        if (MissingEncoder(f).Empty())
            filters << ExportDialog::tr("%1 video (*%2)")
                           .arg(QString::fromUtf8(f.name),
                                QString::fromUtf8(f.suffix.data(), qsizetype(f.suffix.size())));
    return filters;
}

} // namespace

ExportDialog::ExportDialog(QWidget* parent, std::string dataDir,
                           std::function<void(const Message&)> tell)
    : QObject(parent), parent_(parent), dataDir_(std::move(dataDir)), tell_(std::move(tell)) {
    poll_.setInterval(kPollMs);
    connect(&poll_, &QTimer::timeout, this, [this] { Poll(); });
}

ExportDialog::~ExportDialog() {
    stop_ = true;
    if (worker_.joinable()) worker_.join();
}

QString ExportDialog::SuggestedName(const HallEntry& entry) {
    const QString when =
        QDateTime::fromSecsSinceEpoch(entry.when).toString(QStringLiteral("yyyy-MM-dd-HHmm"));
    return QStringLiteral("dorobera-%1-%2.webm").arg(when).arg(entry.score);
}

QString ExportDialog::SuggestedName(const DailyEntry& entry) {
    return QStringLiteral("dorobera-daily-%1-%2.webm")
        .arg(QString::fromStdString(FormatDayDate(entry.day)))
        .arg(entry.score);
}

std::string ExportDialog::AskWhere(const QString& name) {
    QString folder = QStandardPaths::writableLocation(QStandardPaths::MoviesLocation);
    if (folder.isEmpty() || !QDir(folder).exists()) folder = QDir::homePath();
    // Qt's own dialog, the same on every desktop, asks before it replaces a file. It is
    // gone if its window went while it asked, with this object too.
    QPointer<QFileDialog> dialog =
        new QFileDialog(parent_, tr("Export the round as a video"), QDir(folder).filePath(name));
    dialog->setOption(QFileDialog::DontUseNativeDialog);
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    dialog->setFileMode(QFileDialog::AnyFile);
    dialog->setNameFilters(Filters());
    const int answer = dialog->exec();
    if (!dialog) return {};
    const std::unique_ptr<QFileDialog> asked(dialog.data());
    if (answer != QDialog::Accepted || asked->selectedFiles().isEmpty()) return {};
    QString chosen = asked->selectedFiles().first();
    // A name without a suffix of its own takes the one of the filter chosen.
    if (FormatOfPath(QFile::encodeName(chosen).toStdString()) == nullptr) {
        const QString filter = asked->selectedNameFilter();
        const qsizetype star = filter.indexOf(QLatin1Char('*'));
        if (star >= 0) chosen += filter.mid(star + 1).chopped(1);
    }
    return QFile::encodeName(chosen).toStdString();
}

void ExportDialog::Start(const QString& name, const std::string& replayPath) {
    if (Running()) return;
    const std::string out = AskWhere(name);
    if (out.empty()) return;
    done_ = 0;
    total_ = 0;
    stop_ = false;
    finished_ = false;
    failure_ = {};
    if (progress_ == nullptr) {
        progress_ = new QProgressDialog(parent_);
        progress_->setWindowTitle(tr("Export"));
        progress_->setWindowModality(Qt::WindowModal);
        progress_->setAutoClose(false);
        progress_->setAutoReset(false);
        progress_->setMinimumDuration(0);
        connect(progress_, &QProgressDialog::canceled, this, [this] { stop_ = true; });
    }
    progress_->setLabelText(
        tr("Writing %1").arg(QDir::toNativeSeparators(QFile::decodeName(out.c_str()))));
    progress_->setRange(0, 0);
    progress_->setValue(0);
    progress_->show();
    worker_ = std::thread([this, replayPath, out] {
        try {
            ExportReplay(ReadReplayFile(replayPath), dataDir_, out, kExportZoom,
                         [this](int done, int total) {
                             total_ = total;
                             done_ = done;
                             return !stop_;
                         });
        } catch (const ExportStopped&) {
        } catch (const std::exception& e) {
            failure_ = MessageOf(e);
        }
        finished_ = true;
    });
    poll_.start();
}

void ExportDialog::Poll() {
    if (const int total = total_; total > 0) {
        progress_->setMaximum(total);
        progress_->setValue(done_);
    }
    if (!finished_) return;
    poll_.stop();
    worker_.join();
    progress_->hide();
    if (!failure_.Empty()) tell_(failure_);
}

} // namespace dorobera
