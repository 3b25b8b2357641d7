// Program entry: the sound output first, then the window, then the message loop.

#include "base/Random.h"
#include "records/RecordsLock.h"
#include "window/CloseOnSignal.h"
#include "window/MainWindow.h"
#include "window/MixerSound.h"
#include "window/SystemClock.h"

#include <QApplication>
#include <QMessageBox>

#include <csignal>
#include <cstdio>

using namespace dorobera;

namespace {

// Before the window exists: the box for the player, the same words for a terminal.
void Fatal(const QString& message) {
    std::fprintf(stderr, "dorobera: %s\n", qPrintable(message));
    QMessageBox::critical(nullptr, QString::fromUtf8(kApplicationTitle), message);
}

} // namespace

int main(int argc, char** argv) {
    // Past a file-size limit a write should fail like a full disk, not kill the game in the
    // middle of a save.
    std::signal(SIGXFSZ, SIG_IGN);
    QApplication app(argc, argv);
    QApplication::setApplicationName(QString::fromUtf8(kApplicationTitle));
    const std::string programDir = QCoreApplication::applicationDirPath().toStdString();

    // Two copies on one save file would each overwrite the other's rounds.
    RecordsLock recordsLock(programDir);
    if (!recordsLock.TryLock()) {
        Fatal(QString::fromStdString(recordsLock.HolderMessage()));
        return 1;
    }

    std::unique_ptr<MixerSound> sound;
    try {
        sound = std::make_unique<MixerSound>(programDir + "/dat/");
    } catch (const std::exception& e) {
        // Without an output device there is no game: say why before any window exists.
        Fatal(QStringLiteral("Cannot open the sound output: %1\n\nTo play without sound, start "
                             "the game with ALSOFT_DRIVERS=null in its environment.")
                  .arg(e.what()));
        return 1;
    }

    LcgRandom rng;
    SystemClock clock;
    TForm1 form(*sound, rng, clock, programDir);
    form.FormCreate([&] { rng.Seed(MillisecondsSinceMidnightUtc()); });
    form.CentreOnScreen();
    form.show();
    CloseOnSignal closeOnSignal([&form] { form.close(); });
    const int status = app.exec();
    form.FormDestroy();
    return status;
}
