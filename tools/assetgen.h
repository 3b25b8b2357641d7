#pragma once
// The pieces of assetgen: painters for the pictures, recipes for the sounds, the
// fresh save file, and the writers that put them on disk in the game's formats.

#include "assetgen_list.h"
#include "base/GameRules.h"

#include <QImage>
#include <QPoint>
#include <QString>

#include <cstdint>
#include <string>
#include <vector>

class QPainter;

namespace assetgen {

// Where the title draws its lettering, over the title picture.
inline constexpr QPoint kLetteringAt{dorobera::kLetteringX, dorobera::kLetteringY};
inline constexpr int kLetteringWidth = 256;
inline constexpr int kLetteringHeight = 64;

// Sprites: pure black around the figure, so the bottom-left pixel is the
// transparent color and OR-copies onto the black field add nothing there.
QImage MakeCarSprite();
QImage MakeBoySprite();
QImage MakeDroppingSprite();

// Painters in the sprites' own units (car 32x32, boy 32x40, dropping 64x64), for
// the sprites themselves and for the title picture, which shows them larger.
void PaintCar(QPainter& p, const QColor& body);
void PaintBoy(QPainter& p);
void PaintDropping(QPainter& p);

// The game's icon, square, on a transparent ground. Sizes below kDetailedIconSize
// get a plainer drawing that stays legible in a panel or a menu.
inline constexpr int kDetailedIconSize = 32;
QImage MakeIcon(int size);

// The 400x300 title picture.
QImage MakeTitlePicture();

// The five lettering stages, typing in, each an opaque crop of the title picture
// at kLetteringAt with its letters drawn over it; the last carries the full name.
std::vector<QImage> MakeLetteringStages(const QImage& title);

// One synthesized sound: mono samples in -1..1 at kSampleRate, the mixer's own rate.
inline constexpr int kSampleRate = dorobera::kSoundRate;
struct Sound {
    std::string name; // file name within the sound folder
    std::vector<float> samples;
};
std::vector<Sound> MakeSounds();

// Writers. Each throws std::runtime_error naming the file when it cannot write.
void WriteBitmap24(const QImage& image, const QString& path);
void WritePng(const QImage& image, const QString& path);
void WriteWave16(const std::vector<float>& samples, int rate, const QString& path);
void WriteFile(const std::string& bytes, const QString& path);
// Writes only when no file of that name exists; returns whether it wrote.
bool WriteFileIfMissing(const std::string& bytes, const QString& path);
void MakeFolder(const QString& path);

} // namespace assetgen
