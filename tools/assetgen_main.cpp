// assetgen <program folder> [--dist <path of the packaged save file>]
//
// Writes cg/*.bmp and dat/*.wav into the program folder, and dat/my.dat only when
// there is none yet: after the first run of the game that file holds the player's
// records. The packaged copy given by --dist is always written fresh.
// The icon goes to cg/icon.png for the window and, at every theme size, to
// icons/hicolor/<N>x<N>/apps/ for the desktop; only an install copies that tree.
#include "assetgen.h"
#include "records/RecordFormat.h"

#include <QFileInfo>
#include <QGuiApplication>

#include <cstdio>
#include <exception>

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

void WritePictures(const QString& folder) {
    using namespace assetgen;
    MakeFolder(folder);
    const QImage title = MakeTitlePicture();
    WriteBitmap24(title, folder + QStringLiteral("/bak.bmp"));
    WriteBitmap24(MakeDroppingSprite(), folder + QStringLiteral("/potemu.bmp"));
    WriteBitmap24(MakeCarSprite(), folder + QStringLiteral("/car.bmp"));
    WriteBitmap24(MakeBoySprite(), folder + QStringLiteral("/my.bmp"));
    const std::vector<QImage> stages = MakeLetteringStages(title);
    for (std::size_t i = 0; i < stages.size(); ++i) {
        const bool last = i + 1 == stages.size();
        const QString name = last ? QStringLiteral("moji") : QStringLiteral("moji%1").arg(i + 1);
        WriteBitmap24(stages[i], folder + QLatin1Char('/') + name + QStringLiteral(".bmp"));
    }
}

void WriteIcons(const QString& programFolder) {
    using namespace assetgen;
    for (const int size : kIconSizes) {
        const QString folder =
            programFolder + QStringLiteral("/icons/hicolor/%1x%1/apps").arg(size);
        MakeFolder(folder);
        WritePng(MakeIcon(size), folder + QStringLiteral("/" ASSETGEN_ICON_NAME ".png"));
    }
    WritePng(MakeIcon(kWindowIconSize),
             programFolder + QString::fromUtf8(dorobera::kWindowIconFile));
}

void WriteSounds(const QString& folder) {
    using namespace assetgen;
    MakeFolder(folder);
    for (const Sound& sound : MakeSounds())
        WriteWave16(sound.samples, kSampleRate,
                    folder + QLatin1Char('/') + QString::fromStdString(sound.name));
}

void WriteSaveFiles(const Options& options) {
    using namespace assetgen;
    // A player who has never played: every record and reserved field empty.
    const std::string fresh = dorobera::FormatRecord(dorobera::tmy{});
    WriteFileIfMissing(fresh, options.out + QStringLiteral("/dat/my.dat"));
    if (!options.dist.isEmpty()) {
        MakeFolder(QFileInfo(options.dist).absolutePath());
        WriteFile(fresh, options.dist);
    }
}

} // namespace

int main(int argc, char** argv) {
    // Fonts and painters need a GUI application, but the build has no display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    Options options;
    if (!ParseOptions(app.arguments(), options)) {
        std::fprintf(stderr, "usage: assetgen <program folder> [--dist <save file>]\n");
        return 2;
    }
    try {
        WritePictures(options.out + QStringLiteral("/cg"));
        WriteIcons(options.out);
        WriteSounds(options.out + QStringLiteral("/dat"));
        WriteSaveFiles(options);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "assetgen: %s\n", e.what());
        return 1;
    }
    return 0;
}
