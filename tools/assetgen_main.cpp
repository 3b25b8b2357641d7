// assetgen <program folder> [--dist <path of the packaged save file>]
// assetgen --list
//
// Writes every picture and sound the game reads, under the names base/Assets.h gives
// them, into the program folder, and the save file at the place records/RecordsFiles.h
// gives it only when there is none yet: after the first run of the game that file holds
// the player's records. The packaged copy given by --dist is always written fresh.
// The icon goes to cg/icon.png for the window and, at every theme size, to
// icons/hicolor/<N>x<N>/apps/ for the desktop; only an install copies that tree.
// --list prints the files a run writes, one a line, and writes nothing.
#include "assetgen.h"
#include "base/Assets.h"
#include "records/RecordFormat.h"
#include "records/RecordsFiles.h"

#include <QFileInfo>
#include <QGuiApplication>

#include <cstdio>
#include <cstring>
#include <exception>
#include <iterator>
#include <stdexcept>

namespace {

struct Options {
    QString out;
    QString dist;
};

bool ParseOptions(const QStringList& args, Options& options) {
    for (int i = 1; i < args.size(); ++i) {
        if (args[i] == QStringLiteral("--dist") && i + 1 < args.size())
            options.dist = args[++i];
        else if (options.out.isEmpty() && !args[i].startsWith(QLatin1Char('-')))
            options.out = args[i];
        else
            return false;
    }
    return !options.out.isEmpty();
}

// Every file goes to its path below the program folder, as the game names it.
QString PathOf(const QString& programFolder, const char* file) {
    return programFolder + QString::fromUtf8(file);
}

void WritePicture(const QImage& image, const QString& programFolder, const char* file) {
    const QString path = PathOf(programFolder, file);
    assetgen::MakeFolder(QFileInfo(path).absolutePath());
    assetgen::WriteBitmap24(image, path);
}

void WritePictures(const QString& programFolder) {
    using namespace assetgen;
    using namespace dorobera;
    const QImage title = MakeTitlePicture();
    WritePicture(title, programFolder, kTitlePicture);
    WritePicture(MakeDroppingSprite(), programFolder, kDroppingPicture);
    WritePicture(MakeCarSprite(), programFolder, kCarPicture);
    WritePicture(MakeBoySprite(), programFolder, kBoyPicture);
    const std::vector<QImage> stages = MakeLetteringStages(title);
    if (stages.size() != std::size(kLetteringPictures))
        throw std::runtime_error("the lettering has another number of stages than of pictures");
    for (std::size_t i = 0; i < stages.size(); ++i)
        WritePicture(stages[i], programFolder, kLetteringPictures[i]);
}

void WriteIcons(const QString& programFolder) {
    using namespace assetgen;
    for (const int size : kIconSizes) {
        const QString path = PathOf(programFolder, IconThemeFile(size).c_str());
        MakeFolder(QFileInfo(path).absolutePath());
        WritePng(MakeIcon(size), path);
    }
    WritePng(MakeIcon(kWindowIconSize), PathOf(programFolder, dorobera::kWindowIconFile));
}

void WriteSounds(const QString& programFolder) {
    using namespace assetgen;
    const QString folder = PathOf(programFolder, dorobera::kSoundFolder);
    MakeFolder(folder);
    for (const Sound& sound : MakeSounds())
        WriteWave16(sound.samples, kSampleRate, folder + QString::fromUtf8(sound.name));
}

void WriteSaveFiles(const Options& options) {
    using namespace assetgen;
    // A player who has never played: every record and reserved field empty.
    const std::string fresh = dorobera::FormatRecord(dorobera::tmy{});
    WriteFileIfMissing(fresh, QString::fromStdString(dorobera::RecordsPath(
                                  options.out.toStdString(), dorobera::kSaveFile)));
    if (!options.dist.isEmpty()) {
        MakeFolder(QFileInfo(options.dist).absolutePath());
        WriteFile(fresh, options.dist);
    }
}

} // namespace

int main(int argc, char** argv) {
    if (argc == 2 && std::strcmp(argv[1], "--list") == 0) {
        assetgen::PrintOutputFiles(stdout);
        return std::fflush(stdout) == 0 ? 0 : 1;
    }
    // Fonts and painters need a GUI application, but the build has no display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    Options options;
    if (!ParseOptions(app.arguments(), options)) {
        std::fprintf(stderr, "usage: assetgen <program folder> [--dist <save file>]\n"
                             "       assetgen --list\n");
        return 2;
    }
    try {
        WritePictures(options.out);
        WriteIcons(options.out);
        WriteSounds(options.out);
        WriteSaveFiles(options);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "assetgen: %s\n", e.what());
        return 1;
    }
    return 0;
}
