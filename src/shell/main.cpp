// Program entry: the sound output first, then the window, then the message loop.

#include "shell/MixerSound.h"
#include "shell/Random.h"
#include "shell/TForm1.h"

#include <QApplication>
#include <QMessageBox>

using namespace dorobera;

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QString::fromUtf8(kApplicationTitle));
    const std::string programDir = QCoreApplication::applicationDirPath().toStdString();

    std::unique_ptr<MixerSound> sound;
    try {
        sound = std::make_unique<MixerSound>(programDir + "/dat/");
    } catch (const std::exception& e) {
        // Without an output device there is no game: say why before any window exists.
        QMessageBox::critical(nullptr, QString::fromUtf8(kApplicationTitle),
                              QStringLiteral("Cannot open the sound output: %1").arg(e.what()));
        return 1;
    }

    LcgRandom rng;
    SystemClock clock;
    TForm1 form(*sound, rng, clock, programDir);
    form.FormCreate([&] { rng.Seed(MillisecondsSinceMidnightUtc()); });
    form.CentreOnScreen();
    form.show();
    const int status = app.exec();
    form.FormDestroy();
    return status;
}
