// dorobera-export: `dorobera --export REPLAY OUT` runs here, so that only this program
// loads FFmpeg's libraries and the game's own start-up never pays for them. It reads the
// same command line as the game and answers only --export.

#include "app/CommandLine.h"
#include "app/Places.h"
#include "app/ReplayExport.h"
#include "app/Translations.h"

#include <QGuiApplication>

#include <cstdio>
#include <cstdlib>

using namespace dorobera;

int main(int argc, char** argv) {
    const CommandLine quiet = ReadCommandLine(argc, argv, nullptr, nullptr);
    if (!quiet.play || quiet.exportReplay.empty()) {
        std::fputs("dorobera-export: run as dorobera --export REPLAY OUT\n", stderr);
        return 2;
    }
    // No window and no sound device: the drawing needs fonts, which need a
    // QGuiApplication, and the offscreen platform gives one without a display.
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QGuiApplication app(argc, argv);
    const Translations translations;
    const Places places = FindPlaces(GameFolderOfExport(ProgramFolder()),
                                     std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));
    return ExportReplayCommand(quiet.exportReplay, quiet.exportTo, places.dataDir,
                               quiet.zoom ? quiet.zoom : kExportZoom, stderr);
}
