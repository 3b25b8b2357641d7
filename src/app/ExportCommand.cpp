// `dorobera --export REPLAY OUT`: the video written with its progress on the terminal.

#include "app/ReplayExport.h"
#include "app/Translations.h"

#include <QCoreApplication>

#include <csignal>
#include <unistd.h>

namespace dorobera {

namespace {

struct Texts {
    Q_DECLARE_TR_FUNCTIONS(ReplayExport)
};

volatile std::sig_atomic_t stopAsked = 0;

void AskStop(int) {
    stopAsked = 1;
}

// While it lives, an interrupt or a hang-up stops the export at its next picture, so
// that nothing is left behind, and a file past the process's size limit fails its write
// like a full disk rather than ending the process; then the signals act as they did.
class StopOnSignals {
  public:
    StopOnSignals() {
        stopAsked = 0;
        struct sigaction stop {};
        stop.sa_handler = AskStop;
        sigemptyset(&stop.sa_mask);
        for (std::size_t i = 0; i < std::size(kSignals); ++i)
            sigaction(kSignals[i], &stop, &before_[i]);
        struct sigaction ignore {};
        ignore.sa_handler = SIG_IGN;
        sigaction(SIGXFSZ, &ignore, &beforeFileSize_);
    }
    ~StopOnSignals() {
        for (std::size_t i = 0; i < std::size(kSignals); ++i)
            sigaction(kSignals[i], &before_[i], nullptr);
        sigaction(SIGXFSZ, &beforeFileSize_, nullptr);
    }
    StopOnSignals(const StopOnSignals&) = delete;
    StopOnSignals& operator=(const StopOnSignals&) = delete;

  private:
    static constexpr int kSignals[] = {SIGINT, SIGTERM, SIGHUP};
    struct sigaction before_[std::size(kSignals)]{};
    struct sigaction beforeFileSize_ {};
};

void Print(std::FILE* to, const QString& text) {
    std::fputs(qPrintable(text), to);
    std::fflush(to);
}

} // namespace

int ExportReplayCommand(const std::string& replayPath, const std::string& out,
                        const std::string& dataDir, int zoom, std::FILE* err) {
    const bool terminal = ::isatty(::fileno(err)) == 1;
    const QString name = QString::fromUtf8(out.data(), qsizetype(out.size()));
    int shown = -1;
    const auto progress = [&](int done, int total) {
        const int percent = int(100LL * done / total);
        if (terminal && percent != shown) {
            Print(err, QStringLiteral("\r") +
                           Texts::tr("dorobera: writing %1: %2%").arg(name).arg(percent, 3));
        } else if (!terminal && percent / 10 != shown / 10) {
            Print(err, Texts::tr("dorobera: writing %1: %2%").arg(name).arg(percent) +
                           QLatin1Char('\n'));
        }
        shown = percent;
        return stopAsked == 0;
    };
    const StopOnSignals stopOnSignals;
    try {
        const Replay replay = ReadReplayFile(replayPath);
        ExportReplay(replay, dataDir, out, zoom, progress);
    } catch (const std::exception& e) {
        if (terminal && shown >= 0) Print(err, QStringLiteral("\n"));
        Print(err, QStringLiteral("dorobera: ") + Translated(MessageOf(e)) + QLatin1Char('\n'));
        return 1;
    }
    if (terminal) Print(err, QStringLiteral("\n"));
    return 0;
}

} // namespace dorobera
