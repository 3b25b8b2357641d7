/*
 * Measures and draws emboldened text through one shared FreeType face. BoldAdvance and DrawBold
 * both go through Run, which takes the lock, sets the size, then loads, emboldens and steps over
 * one glyph at a time; only with rows does it hand the glyph to DrawGlyph. The first call opens
 * the face from the file fontconfig names for Qt's family. Size and glyph slot belong to that face
 * and change with each call, so the lock must be held from sizing to the last glyph.
 */
#include "drawing/BoldText.h"

#include "drawing/GameFont.h"

#include <QByteArray>
#include <QFontInfo>
#include <QString>
#include <algorithm>
#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include <mutex>
#include <string>
#include <vector>
#include FT_FREETYPE_H
#include FT_OUTLINE_H
#include FT_SYNTHESIS_H

namespace dorobera {

namespace {

// FreeType's 26.6 fixed point: 64 units to the pixel.
constexpr FT_Pos Floor(FT_Pos v) {
    // Clearing the low six bits rounds down below zero too: -10 becomes -64, where a division
    // would give 0.
    return v & -64;
}
constexpr FT_Pos Ceil(FT_Pos v) {
    return (v + 63) & -64;
}
constexpr FT_Pos Round(FT_Pos v) {
    return (v + 32) & -64;
}
constexpr int Whole(FT_Pos v) {
    return int(v >> 6);
}

struct FaceFile {
    std::string path;
    int index = 0;
};

// A font can carry several family names, so each is compared until fontconfig has no entry at
// index n.
bool HasFamily(FcPattern* font, const QByteArray& family) {
    FcChar8* name = nullptr;
    for (int n = 0; FcPatternGetString(font, FC_FAMILY, n, &name) == FcResultMatch; ++n)
        if (family == reinterpret_cast<const char*>(name)) return true;
    return false;
}

// The regular face of the family Qt resolves the game's face to, as fontconfig files it;
// nothing unless fontconfig finds that very family.
std::optional<FaceFile> FindFaceFile() {
    const QByteArray family = QFontInfo(GameFont(16, false)).family().toUtf8();
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.constData()));
    FcPatternAddInteger(pattern, FC_WEIGHT, FC_WEIGHT_REGULAR);
    FcPatternAddInteger(pattern, FC_SLANT, FC_SLANT_ROMAN);
    // Substitution may add other families, and FcFontMatch returns the nearest font it has, so a
    // match alone doesn't prove the family; HasFamily checks it below.
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* font = FcFontMatch(nullptr, pattern, &result);
    FcPatternDestroy(pattern);
    if (font == nullptr) return std::nullopt;
    std::optional<FaceFile> found;
    FcChar8* path = nullptr;
    int index = 0;
    if (HasFamily(font, family) && FcPatternGetString(font, FC_FILE, 0, &path) == FcResultMatch &&
        FcPatternGetInteger(font, FC_INDEX, 0, &index) == FcResultMatch)
        found = FaceFile{reinterpret_cast<const char*>(path), index};
    // The path string belongs to this pattern, so it's copied into FaceFile before the pattern
    // goes.
    FcPatternDestroy(font);
    return found;
}

class Face {
  public:
    Face() {
        const std::optional<FaceFile> file = FindFaceFile();
        if (!file || FT_Init_FreeType(&library_) != 0) return;
        if (FT_New_Face(library_, file->path.c_str(), file->index, &face_) != 0) face_ = nullptr;
    }
    ~Face() {
        // The face goes first, since closing the library also discards the faces opened from it.
        if (face_ != nullptr) FT_Done_Face(face_);
        if (library_ != nullptr) FT_Done_FreeType(library_);
    }
    Face(const Face&) = delete;
    Face& operator=(const Face&) = delete;

    FT_Face Get() const { return face_; }

  private:
    FT_Library library_ = nullptr;
    FT_Face face_ = nullptr;
};

// One face for the process; FreeType's face may serve one caller at a time.
std::mutex faceLock;

FT_Face OpenFace() {
    // Built once under the caller's lock; a failed opening is kept as well, so later calls get
    // null without another try.
    static const Face face;
    return face.Get();
}

// The glyph of the slot in one-bit ink, rendered over the box its metrics give as Qt
// renders a glyph it keeps, with its origin at (penX, baseline).
void DrawGlyph(const PixelRows& rows, FT_GlyphSlot slot, int penX, int baseline, QRgb color) {
    if (slot->format != FT_GLYPH_FORMAT_OUTLINE) return;
    const FT_Glyph_Metrics& m = slot->metrics;
    // Rounded outwards to whole pixels: a bearing of -10 and a width of 300 give left -64 and
    // right 320, a box 6 pixels wide.
    const FT_Pos left = Floor(m.horiBearingX), right = Ceil(m.horiBearingX + m.width);
    const FT_Pos top = Ceil(m.horiBearingY), bottom = Floor(m.horiBearingY - m.height);
    const int width = Whole(right - left), height = Whole(top - bottom);
    if (width <= 0 || height <= 0) return;
    const int pitch = (width + 7) / 8;
    std::vector<unsigned char> bits(std::size_t(pitch) * std::size_t(height));
    FT_Bitmap bitmap{};
    bitmap.rows = unsigned(height);
    bitmap.width = unsigned(width);
    bitmap.pitch = pitch;
    bitmap.buffer = bits.data();
    bitmap.pixel_mode = FT_PIXEL_MODE_MONO;
    // Moves the box's lower left corner to (0, 0), where the bitmap begins. This alters the slot's
    // own outline, which the next load replaces.
    FT_Outline_Translate(&slot->outline, -left, -bottom);
    if (FT_Outline_Get_Bitmap(slot->library, &slot->outline, &bitmap) != 0) return;

    const int x0 = penX + Whole(left), y0 = baseline - Whole(top);
    // Cuts the glyph to the layer: at x0 = -3 columns 0 to 2 are skipped, and a glyph wholly
    // outside leaves both ranges empty.
    const int firstRow = std::max(0, -y0), endRow = std::min(height, rows.Height() - y0);
    const int firstCol = std::max(0, -x0), endCol = std::min(width, rows.Width() - x0);
    for (int row = firstRow; row < endRow; ++row) {
        QRgb* line = rows.Line(y0 + row) + x0;
        const unsigned char* ink = &bits[std::size_t(row) * std::size_t(pitch)];
        for (int col = firstCol; col < endCol; ++col)
            if (ink[col / 8] & (0x80 >> (col % 8))) line[col] = color;
    }
}

// Lays the text out and, given rows, draws it; gives its advance.
std::optional<int> Run(const PixelRows* rows, int x, int baseline, QStringView text, int pixels,
                       QRgb color) {
    const std::lock_guard<std::mutex> hold(faceLock);
    const FT_Face face = OpenFace();
    // With both resolutions 0 FreeType assumes 72 dpi, so a point is a pixel and the size is the
    // em in pixels.
    if (face == nullptr || FT_Set_Char_Size(face, pixels * 64, pixels * 64, 0, 0) != 0)
        return std::nullopt;
    int pen = x;
    for (const char32_t c : text.toUcs4()) {
        // Hinted for one-bit ink, as Qt loads a glyph it draws without smoothing.
        const FT_Int32 load = FT_LOAD_DEFAULT | FT_LOAD_TARGET_MONO | FT_LOAD_NO_BITMAP;
        // A glyph that fails to load is left out and takes no width.
        if (FT_Load_Glyph(face, FT_Get_Char_Index(face, c), load) != 0) continue;
        FT_GlyphSlot slot = face->glyph;
        // Must precede both drawing and advancing, as it changes the outline, the metrics and the
        // advance they read.
        FT_GlyphSlot_Embolden(slot);
        if (rows != nullptr) DrawGlyph(*rows, slot, pen, baseline, color);
        // An advance of 672 (10.5 pixels) rounds to 704 and moves the pen 11.
        pen += Whole(Round(slot->advance.x));
    }
    return pen - x;
}

} // namespace

std::optional<int> BoldAdvance(QStringView text, int pixels) {
    return Run(nullptr, 0, 0, text, pixels, 0);
}

std::optional<int> DrawBold(const PixelRows& rows, int x, int baseline, QStringView text,
                            int pixels, QRgb color) {
    return Run(&rows, x, baseline, text, pixels, color);
}

} // namespace dorobera
