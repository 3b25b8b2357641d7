#include "window/ExportDialog.h"

#include "app/ReplayExport.h"
#include "video/VideoFormats.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QPointer>
#include <QProcess>
#include <QProgressDialog>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QStringList>

#include <memory>

namespace dorobera {

namespace {

// A line of the export's progress: it ends in a percentage, in any language.
bool IsProgress(const QString& line) {
    static const QRegularExpression percent(QStringLiteral("(\\d+)%\\s*$"));
    return percent.match(line).hasMatch();
}

// How long a stopped export may take to clear its file away before it is killed.
constexpr int kStopWaitMs = 5000;

// The formats, as a file dialog's filters, WebM first. One whose encoder this system's
// FFmpeg lacks is refused by the export, which says so.
QStringList Filters() {
    QStringList filters;
    for (const VideoFormat& f : kVideoFormats)
        filters << ExportDialog::tr("%1 video (*%2)")
                       .arg(QString::fromUtf8(f.name),
                            QString::fromUtf8(f.suffix.data(), qsizetype(f.suffix.size())));
    return filters;
}

} // namespace

ExportDialog::ExportDialog(QWidget* parent, std::string program,
                           std::function<void(const Message&)> tell)
    : QObject(parent), parent_(parent), program_(std::move(program)), tell_(std::move(tell)) {}

ExportDialog::~ExportDialog() {
    Stop();
}

// The export stops at its next picture on SIGTERM and takes its file away.
void ExportDialog::Stop() {
    if (!process_) return;
    stopping_ = true;
    process_->disconnect(this);
    process_->terminate();
    if (!process_->waitForFinished(kStopWaitMs)) process_->kill(), process_->waitForFinished();
    delete std::exchange(process_, nullptr);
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
    if (progress_ == nullptr) {
        progress_ = new QProgressDialog(parent_);
        progress_->setWindowTitle(tr("Export"));
        progress_->setWindowModality(Qt::WindowModal);
        progress_->setAutoClose(false);
        progress_->setAutoReset(false);
        progress_->setMinimumDuration(0);
        connect(progress_, &QProgressDialog::canceled, this, [this] {
            Stop();
            progress_->hide();
        });
    }
    progress_->setLabelText(
        tr("Writing %1").arg(QDir::toNativeSeparators(QFile::decodeName(out.c_str()))));
    progress_->setRange(0, 100);
    progress_->setValue(0);
    progress_->show();
    said_.clear();
    stopping_ = false;
    process_ = new QProcess(this);
    process_->setProcessChannelMode(QProcess::SeparateChannels);
    process_->setStandardOutputFile(QProcess::nullDevice());
    connect(process_, &QProcess::readyReadStandardError, this, [this] { ReadProgress(); });
    connect(process_, &QProcess::finished, this, [this](int status, QProcess::ExitStatus how) {
        Finished(status, how == QProcess::CrashExit);
    });
    connect(process_, &QProcess::errorOccurred, this, [this](QProcess::ProcessError error) {
        if (error == QProcess::FailedToStart) Finished(-1, false);
    });
    // The names go as the file system's bytes, whatever they are.
    process_->start(QFile::decodeName(program_.c_str()),
                    {QStringLiteral("--export"), QFile::decodeName(replayPath.c_str()),
                     QFile::decodeName(out.c_str()), QStringLiteral("--zoom"),
                     QString::number(kExportZoom)});
}

// Its progress comes as lines ending in a percentage, in the player's language.
void ExportDialog::ReadProgress() {
    said_ += process_->readAllStandardError();
    static const QRegularExpression percent(QStringLiteral("(\\d+)%\\s*$"));
    const QStringList lines = QString::fromUtf8(said_).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    for (auto line = lines.crbegin(); line != lines.crend(); ++line)
        if (const QRegularExpressionMatch m = percent.match(*line); m.hasMatch())
            return progress_->setValue(m.captured(1).toInt());
}

void ExportDialog::Finished(int status, bool crashed) {
    if (!process_) return;
    ReadProgress();
    const bool failed = status != 0 && !stopping_;
    QString last;
    for (const QString& line :
         QString::fromUtf8(said_).split(QLatin1Char('\n'), Qt::SkipEmptyParts))
        if (!IsProgress(line)) last = line;
    process_->deleteLater();
    process_ = nullptr;
    progress_->hide();
    if (!failed) return;
    if (last.startsWith(QStringLiteral("dorobera: "))) last = last.mid(10);
    if (crashed || last.isEmpty())
        last = tr("%1 did not finish").arg(QFile::decodeName(program_.c_str()));
    tell_(Message::Verbatim(last.toStdString()));
}

} // namespace dorobera
