// What assetgen writes into a program folder: every picture and sound the game
// loads, in the formats its loaders accept, and a save file that is fresh when
// new and left alone once a player has records in it.

#include "base/Assets.h"
#include "base/GameRules.h"

#include <QByteArray>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QSet>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sndfile.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

using namespace dorobera;

constexpr QPoint kLetteringAt{74, 134};
// The sizes desktops ask an icon theme for.
constexpr int kIconSizes[] = {16, 24, 32, 48, 64, 128, 256};

struct GeneratorRun {
    int exitCode = -1;
    QString errors;
};

GeneratorRun RunAssetgen(const QStringList& args) {
    QProcess process;
    process.start(QStringLiteral(ASSETGEN_PATH), args);
    process.waitForFinished(60000);
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            QString::fromLocal8Bit(process.readAllStandardError())};
}

// Where the game finds a picture, and a sound, below a program folder.
QString PictureIn(const QString& programFolder, const char* file) {
    return programFolder + QString::fromUtf8(file);
}
QString SoundIn(const QString& programFolder, const char* name) {
    return programFolder + QString::fromUtf8(kSoundFolder) + QString::fromUtf8(name);
}

bool IsBitmap(const char* file) {
    return QString::fromUtf8(file).endsWith(QStringLiteral(".bmp"));
}

void Generate(const QString& folder, const QString& dist) {
    const GeneratorRun run = RunAssetgen({folder, QStringLiteral("--dist"), dist});
    ASSERT_EQ(run.exitCode, 0) << run.errors.toStdString();
}

QByteArray ReadAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void WriteAll(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(f.write(bytes), bytes.size());
}

std::uint32_t U32(const QByteArray& b, int at) {
    std::uint32_t v = 0;
    for (int i = 3; i >= 0; --i)
        v = (v << 8) | std::uint8_t(b[at + i]);
    return v;
}

std::uint16_t U16(const QByteArray& b, int at) {
    return std::uint16_t(std::uint8_t(b[at]) | (std::uint8_t(b[at + 1]) << 8));
}

// The save file of a player who has never played, line by line.
QByteArray FreshRecords() {
    QByteArray out;
    for (int line = 1; line <= 525; ++line) {
        if (line == 1 || (line >= 6 && line <= 8))
            out += "\r\n";
        else
            out += "0\r\n";
    }
    return out;
}

// One generated folder shared by the read-only checks.
class AssetgenOutput : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        folder_ = new QTemporaryDir;
        Generate(folder_->path(), Dist());
    }
    static void TearDownTestSuite() {
        delete folder_;
        folder_ = nullptr;
    }
    static QString Path(const QString& rel) { return folder_->filePath(rel); }
    static QString Dist() { return folder_->filePath(QStringLiteral("dist/my.dat")); }
    static QString Picture(const char* file) { return PictureIn(folder_->path(), file); }
    static QString Sound(const char* name) { return SoundIn(folder_->path(), name); }
    static QString Icon(int size) {
        return Path(QStringLiteral("icons/hicolor/%1x%1/apps/dorobera.png").arg(size));
    }
    static QImage Load(const char* file) {
        return QImage(Picture(file), "BMP").convertToFormat(QImage::Format_RGB32);
    }

    static QTemporaryDir* folder_;
};

QTemporaryDir* AssetgenOutput::folder_ = nullptr;

// Every picture and sound the game names, under the name the game reads it by, and
// nothing beside them in their folders that the game would never read.
TEST_F(AssetgenOutput, WritesEveryFileTheGameReads) {
    QStringList named;
    for (const char* file : kPictureFiles) {
        EXPECT_GT(QFile(Picture(file)).size(), 54) << file;
        named << QFileInfo(Picture(file)).absoluteFilePath();
    }
    for (const char* name : kSoundFiles) {
        EXPECT_GT(QFile(Sound(name)).size(), 44) << name;
        named << QFileInfo(Sound(name)).absoluteFilePath();
    }
    EXPECT_TRUE(QFile::exists(Path(QStringLiteral("dat/my.dat"))));
    EXPECT_TRUE(QFile::exists(Dist()));

    for (const QString& folder : {QFileInfo(Picture(kTitlePicture)).absolutePath(),
                                  QFileInfo(Sound(kStartSound)).absolutePath()})
        for (const QFileInfo& written : QDir(folder).entryInfoList(QDir::Files)) {
            if (written.fileName() == QStringLiteral("my.dat")) continue;
            EXPECT_TRUE(named.contains(written.absoluteFilePath()))
                << written.absoluteFilePath().toStdString() << " is a file the game never reads";
        }
}

// The build takes the generator's outputs from --list: a file written but not listed
// would go stale unseen, and one listed but never written would have every build run the
// generator again. The save files are the two it writes on purpose outside the list.
TEST_F(AssetgenOutput, ListNamesEveryFileARunWritesAndNothingElse) {
    QProcess process;
    process.start(QStringLiteral(ASSETGEN_PATH), {QStringLiteral("--list")});
    ASSERT_TRUE(process.waitForFinished(60000));
    ASSERT_EQ(process.exitStatus(), QProcess::NormalExit);
    ASSERT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
    const QStringList lines =
        QString::fromUtf8(process.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
    const QSet<QString> listed(lines.begin(), lines.end());
    EXPECT_EQ(listed.size(), lines.size()) << "a file listed twice";

    QSet<QString> written;
    const QString root = folder_->path();
    for (QDirIterator it(root, QDir::Files, QDirIterator::Subdirectories); it.hasNext();)
        written << it.next().mid(root.size());
    EXPECT_TRUE(written.remove(QStringLiteral("/dat/my.dat")));
    EXPECT_TRUE(written.remove(QStringLiteral("/dist/my.dat")));
    for (const QString& file : written - listed)
        ADD_FAILURE() << file.toStdString() << " is written but not listed";
    for (const QString& file : listed - written)
        ADD_FAILURE() << file.toStdString() << " is listed but not written";
}

TEST_F(AssetgenOutput, PicturesAre24BitUncompressedBitmaps) {
    for (const char* name : kPictureFiles) {
        if (!IsBitmap(name)) continue;
        SCOPED_TRACE(name);
        const QByteArray b = ReadAll(Picture(name));
        ASSERT_GE(b.size(), 54);
        EXPECT_EQ(b.left(2), QByteArray("BM"));
        EXPECT_EQ(U16(b, 28), 24) << "bits per pixel";
        EXPECT_EQ(U32(b, 30), 0u) << "compression";
        const int w = int(U32(b, 18));
        const int h = int(U32(b, 22));
        const int stride = (w * 3 + 3) / 4 * 4;
        EXPECT_EQ(b.size(), int(U32(b, 10)) + stride * h) << "pixel data of the stated size";
        EXPECT_FALSE(Load(name).isNull());
    }
}

TEST_F(AssetgenOutput, PicturesHaveTheSizesTheGameDrawsThemAt) {
    EXPECT_EQ(Load(kTitlePicture).size(), QSize(400, 300));
    EXPECT_EQ(Load(kCarPicture).size(), QSize(32, 32)); // radius 16
    // The boy is drawn from x = 184, so 32 pixels centre him over the drop at x = 200.
    EXPECT_EQ(Load(kBoyPicture).width(), 32);
    EXPECT_LE(Load(kBoyPicture).height(), 60);
    const QImage drop = Load(kDroppingPicture);
    EXPECT_EQ(drop.width(), drop.height()) << "stretched into a square";
    EXPECT_GE(drop.width(), 64);
}

TEST_F(AssetgenOutput, LetteringStagesShareOneSizeAndFitOnTheTitle) {
    const QSize size = Load(kLetteringPictureFull).size();
    EXPECT_GE(size.width(), 200);
    EXPECT_GE(size.height(), 40);
    EXPECT_TRUE(QRect(0, 0, 400, 300).contains(QRect(kLetteringAt, size)));
    for (const char* stage : kLetteringPictures)
        EXPECT_EQ(Load(stage).size(), size) << stage;
}

// Each stage is drawn opaque over the title, so outside its letters it must be
// the title picture itself, or a box would show around the lettering.
TEST_F(AssetgenOutput, LetteringStagesShowTheTitleAroundTheirLetters) {
    const QImage moji = Load(kLetteringPictureFull);
    const QImage behind = Load(kTitlePicture).copy(QRect(kLetteringAt, moji.size()));
    const int w = moji.width();
    const int h = moji.height();
    const QRect corners[] = {
        {0, 0, 3, 3}, {w - 3, 0, 3, 3}, {0, h - 3, 3, 3}, {w - 3, h - 3, 3, 3}};
    int lettersBefore = 0;
    for (const char* name : kLetteringPictures) {
        SCOPED_TRACE(name);
        const QImage stage = Load(name);
        for (const QRect& corner : corners)
            for (int y = corner.top(); y <= corner.bottom(); ++y)
                for (int x = corner.left(); x <= corner.right(); ++x)
                    ASSERT_EQ(stage.pixel(x, y), behind.pixel(x, y)) << x << "," << y;
        int letters = 0;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                letters += stage.pixel(x, y) != behind.pixel(x, y);
        EXPECT_GT(letters, lettersBefore) << "every stage types more lettering in";
        lettersBefore = letters;
    }
    EXPECT_GT(lettersBefore, w * h / 5) << "the full name covers a good part of its box";
}

// Black pixels not reachable from the border through black: they would turn
// transparent inside the figure.
int EnclosedBlackPixels(const QImage& image) {
    const int w = image.width();
    const int h = image.height();
    auto black = [&](int x, int y) { return (image.pixel(x, y) & 0xffffff) == 0; };
    std::vector<char> reached(std::size_t(w * h), 0);
    std::vector<QPoint> todo;
    for (int x = 0; x < w; ++x)
        todo.insert(todo.end(), {{x, 0}, {x, h - 1}});
    for (int y = 0; y < h; ++y)
        todo.insert(todo.end(), {{0, y}, {w - 1, y}});
    while (!todo.empty()) {
        const QPoint p = todo.back();
        todo.pop_back();
        if (p.x() < 0 || p.y() < 0 || p.x() >= w || p.y() >= h) continue;
        char& seen = reached[std::size_t(p.y() * w + p.x())];
        if (seen || !black(p.x(), p.y())) continue;
        seen = 1;
        todo.insert(
            todo.end(),
            {{p.x() + 1, p.y()}, {p.x() - 1, p.y()}, {p.x(), p.y() + 1}, {p.x(), p.y() - 1}});
    }
    int enclosed = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            enclosed += black(x, y) && !reached[std::size_t(y * w + x)];
    return enclosed;
}

TEST_F(AssetgenOutput, SpritesStandOnPureBlackWithNoHoles) {
    for (const char* name : kSpritePictures) {
        SCOPED_TRACE(name);
        const QImage sprite = Load(name);
        // The transparent color is the bottom-left pixel; black is also what an
        // OR-copy leaves unchanged.
        EXPECT_EQ(sprite.pixel(0, sprite.height() - 1) & 0xffffff, 0u);
        int figure = 0;
        for (int y = 0; y < sprite.height(); ++y)
            for (int x = 0; x < sprite.width(); ++x)
                figure += (sprite.pixel(x, y) & 0xffffff) != 0;
        EXPECT_GT(figure, sprite.width() * sprite.height() / 3) << "the figure fills its box";
        EXPECT_EQ(EnclosedBlackPixels(sprite), 0);
    }
}

// Counts of an icon's pixels: those the desktop's background shows through in
// full, those that hide it in full, and the two colors that make it this game's
// icon (the car's red, the dropping's brown) among the solid ones.
struct IconPixels {
    int clear = 0;
    int solid = 0;
    int red = 0;
    int brown = 0;
};

IconPixels CountIconPixels(const QImage& icon) {
    IconPixels n;
    for (int y = 0; y < icon.height(); ++y)
        for (int x = 0; x < icon.width(); ++x) {
            const QRgb c = icon.pixel(x, y);
            n.clear += qAlpha(c) == 0;
            if (qAlpha(c) != 255) continue;
            ++n.solid;
            const int r = qRed(c), g = qGreen(c), b = qBlue(c);
            n.red += r > 170 && g < 100 && b < 100;
            n.brown += r > g + 20 && g > b + 15 && r < 230 && r > 90 && b < 110;
        }
    return n;
}

TEST_F(AssetgenOutput, IconsAreSquareFiguresOnTransparencyAtEveryThemeSize) {
    for (const int size : kIconSizes) {
        SCOPED_TRACE(size);
        const QByteArray bytes = ReadAll(Icon(size));
        ASSERT_TRUE(bytes.startsWith("\x89PNG\r\n\x1a\n")) << "a PNG file";
        const QImage icon = QImage::fromData(bytes, "PNG");
        ASSERT_EQ(icon.size(), QSize(size, size));
        ASSERT_TRUE(icon.hasAlphaChannel());
        const QImage argb = icon.convertToFormat(QImage::Format_ARGB32);
        for (const QPoint corner :
             {QPoint(0, 0), QPoint(size - 1, 0), QPoint(0, size - 1), QPoint(size - 1, size - 1)})
            EXPECT_EQ(qAlpha(argb.pixel(corner)), 0)
                << "corner " << corner.x() << "," << corner.y();
        const IconPixels n = CountIconPixels(argb);
        const int area = size * size;
        EXPECT_GT(n.clear, area / 5) << "the desktop shows around the figure";
        EXPECT_GT(n.solid, area / 4) << "the figure is solid, not a faint smear";
        // The plainer drawing of the small sizes must still show both figures.
        EXPECT_GT(n.red, area / 12) << "the car";
        EXPECT_GT(n.brown, area / 20) << "the dropping";
    }
}

TEST_F(AssetgenOutput, WindowIconIsTheLargestThemeIcon) {
    const QByteArray windowIcon = ReadAll(Picture(kWindowIconFile));
    ASSERT_FALSE(windowIcon.isEmpty());
    EXPECT_EQ(QImage::fromData(windowIcon, "PNG").size(), QSize(256, 256));
    EXPECT_EQ(windowIcon, ReadAll(Icon(256)));
}

struct SoundData {
    SF_INFO info{};
    std::vector<short> samples;
};

SoundData ReadSound(const QString& path) {
    SoundData d;
    SNDFILE* f = sf_open(path.toLocal8Bit().constData(), SFM_READ, &d.info);
    if (!f) return d;
    d.samples.resize(std::size_t(d.info.frames * d.info.channels));
    d.samples.resize(std::size_t(sf_read_short(f, d.samples.data(), sf_count_t(d.samples.size()))));
    sf_close(f);
    return d;
}

TEST_F(AssetgenOutput, SoundsAreShortMono16BitPcmWaves) {
    for (const char* name : kSoundFiles) {
        SCOPED_TRACE(name);
        const QByteArray b = ReadAll(Sound(name));
        ASSERT_GE(b.size(), 44);
        EXPECT_EQ(b.left(4), QByteArray("RIFF"));
        EXPECT_EQ(b.mid(8, 4), QByteArray("WAVE"));
        const SoundData d = ReadSound(Sound(name));
        EXPECT_EQ(d.info.format, SF_FORMAT_WAV | SF_FORMAT_PCM_16);
        EXPECT_EQ(d.info.channels, 1);
        EXPECT_EQ(d.info.samplerate, dorobera::kSoundRate); // the rate the mixer runs at
        ASSERT_GT(d.info.frames, 0);
        const double seconds = double(d.info.frames) / d.info.samplerate;
        EXPECT_LT(seconds, std::string(name) == kStartSound ? 1.5 : 0.6);
    }
}

TEST_F(AssetgenOutput, SoundsNeverClipAndStartAndEndInSilence) {
    for (const char* name : kSoundFiles) {
        SCOPED_TRACE(name);
        const SoundData d = ReadSound(Sound(name));
        ASSERT_GT(d.samples.size(), 2u);
        int peak = 0;
        for (short s : d.samples)
            peak = std::max(peak, std::abs(int(s)));
        EXPECT_LT(peak, 32767) << "full scale";
        EXPECT_GT(peak, 3000) << "audible";
        EXPECT_LT(std::abs(d.samples.front()), 100);
        EXPECT_LT(std::abs(d.samples.back()), 100);
    }
}

TEST_F(AssetgenOutput, FreshSaveFileHoldsNoRecords) {
    const QByteArray fresh = ReadAll(Path(QStringLiteral("dat/my.dat")));
    EXPECT_EQ(fresh.count("\r\n"), 525);
    EXPECT_EQ(fresh.count('\n'), 525) << "no bare line feeds";
    EXPECT_TRUE(fresh.endsWith("0\r\n"));
    EXPECT_EQ(fresh, FreshRecords());
    EXPECT_EQ(ReadAll(Dist()), fresh) << "the packaged copy is the same fresh file";
}

TEST(AssetgenRerun, KeepsAPlayersSaveFileAndRenewsTheRest) {
    QTemporaryDir folder;
    const QString dist = folder.filePath(QStringLiteral("dist/my.dat"));
    Generate(folder.path(), dist);
    const QString records = folder.filePath(QStringLiteral("dat/my.dat"));
    QByteArray played = FreshRecords();
    played.replace(played.size() - 6, 3, "1234"); // a changed last line
    played += "trailing bytes without a line end";
    WriteAll(records, played);
    WriteAll(dist, "stale");
    const QString sound = SoundIn(folder.path(), kPlopSmallSound);
    QFile::remove(sound);

    Generate(folder.path(), dist);

    EXPECT_EQ(ReadAll(records), played);
    EXPECT_EQ(ReadAll(dist), FreshRecords());
    EXPECT_TRUE(QFile::exists(sound));
}

TEST(AssetgenRerun, WritesTheSameBytesOnEveryRun) {
    QTemporaryDir first;
    QTemporaryDir second;
    Generate(first.path(), first.filePath(QStringLiteral("my.dat")));
    Generate(second.path(), second.filePath(QStringLiteral("my.dat")));
    for (const char* file : kPictureFiles)
        EXPECT_EQ(ReadAll(PictureIn(first.path(), file)), ReadAll(PictureIn(second.path(), file)))
            << file;
    for (const char* name : kSoundFiles)
        EXPECT_EQ(ReadAll(SoundIn(first.path(), name)), ReadAll(SoundIn(second.path(), name)))
            << name;
    // A package built twice from one source must hold the same icons.
    for (const int size : kIconSizes) {
        const QString rel = QStringLiteral("icons/hicolor/%1x%1/apps/dorobera.png").arg(size);
        EXPECT_EQ(ReadAll(first.filePath(rel)), ReadAll(second.filePath(rel))) << size;
    }
}

// A failed generator must fail the build, not leave it half-supplied in silence.
TEST(AssetgenFailure, ReportsWhatItCannotWrite) {
    QTemporaryDir folder;
    const QString notAFolder = folder.filePath(QStringLiteral("plain-file"));
    WriteAll(notAFolder, "x");
    const GeneratorRun blocked = RunAssetgen({notAFolder});
    EXPECT_NE(blocked.exitCode, 0);
    EXPECT_TRUE(blocked.errors.contains(QStringLiteral("plain-file")))
        << blocked.errors.toStdString();

    EXPECT_NE(RunAssetgen({}).exitCode, 0) << "no program folder given";
    // --list only lists: given a folder beside it, it writes nothing there either.
    const QString listed = folder.filePath(QStringLiteral("listed"));
    EXPECT_NE(RunAssetgen({QStringLiteral("--list"), listed}).exitCode, 0);
    EXPECT_NE(RunAssetgen({listed, QStringLiteral("--list")}).exitCode, 0);
    EXPECT_FALSE(QFileInfo::exists(listed));
}

} // namespace
