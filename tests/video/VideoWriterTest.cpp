// The writer on its own, with pictures made here: a GIF of few colours reads back
// exactly, a video left unfinished leaves no file, and an encoder this FFmpeg lacks is
// named.

#include "video/VideoWriter.h"
#include "ExportRun.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

namespace dorobera::test {
namespace {

// Write makes each picture twice: one pass counts colours, since the palette must exist before the
// writer, and the next encodes. The tests then look at what is left on disk, decoded or as a
// folder listing.
constexpr int kWidth = 64, kHeight = 48, kPictures = 12;

// Picture n: a square of one colour moving over a field of another, a line of a third.
QImage Picture(int n) {
    // The square spans x = 4n to 4n + 9, so picture 11 ends at x = 53, inside the width of 64. The
    // line climbs from row 47 to row 36 and never meets the square's rows 10 to 19.
    QImage p(kWidth, kHeight, QImage::Format_RGB888);
    p.fill(QColor(0x20, 0x80, 0xC0));
    for (int y = 10; y < 20; ++y)
        for (int x = 0; x < 10; ++x)
            p.setPixelColor(x + 4 * n, y, QColor(0xFF, 0xFF, 0x00));
    for (int x = 0; x < kWidth; ++x)
        p.setPixelColor(x, kHeight - 1 - n, QColor(0x10, 0x30, 0x10));
    return p;
}

// The path's ending picks the format and must be a known one, as the result is dereferenced
// unchecked.
void Write(const std::string& path, bool finish) {
    const VideoFormat& format = *FormatOfPath(path);
    ColourCount colours;
    for (int n = 0; n < kPictures; ++n) {
        const QImage p = Picture(n);
        for (int y = 0; y < kHeight; ++y)
            colours.Add(p.constScanLine(y), kWidth);
    }
    Palette palette(colours);
    // Declared before the writer, so that on the early return the writer is destroyed first, while
    // its file still exists.
    OutputFile file(path);
    VideoWriter writer(
        format, file,
        {.width = kWidth, .height = kHeight, .framesPerSecond = 20, .sampleRate = 22050}, &palette);
    // One picture's silence: 22050 / 20 = 1102.5, cut to 1102 frames of two samples each.
    const std::vector<std::int16_t> quiet(2 * 1102, 0);
    for (int n = 0; n < kPictures; ++n) {
        const QImage p = Picture(n);
        writer.AddPicture(p.constBits(), int(p.bytesPerLine()));
        writer.AddSound(quiet.data(), 1102);
    }
    if (!finish) return;
    writer.Finish();
    file.Commit();
}

TEST(VideoWriter, AGifOfFewColoursReadsBackExactly) {
    TempFolder folder;
    const std::string gif = folder / "few.gif";
    Write(gif, true);
    std::vector<int> all;
    for (int n = 0; n < kPictures; ++n)
        all.push_back(n);
    const std::vector<QImage> decoded = DecodePictures(gif, all, kWidth, kHeight);
    // Stops here on a short result, which the loop below would index past its end.
    ASSERT_EQ(decoded.size(), std::size_t(kPictures));
    for (int n = 0; n < kPictures; ++n)
        EXPECT_EQ(decoded[std::size_t(n)], Picture(n)) << "picture " << n;
}

TEST(VideoWriter, AVideoLeftUnfinishedLeavesNoFile) {
    for (const char* name : {"cut.webm", "cut.mp4", "cut.gif"}) {
        // A new folder for each name, so a leftover under any file name shows.
        TempFolder folder;
        Write(folder / name, false);
        EXPECT_TRUE(Entries(folder.path()).empty()) << name;
    }
}

TEST(VideoWriter, NamesAnEncoderThisFfmpegLacks) {
    const VideoFormat lacking{".x", "X", "webm", "no-such-encoder", nullptr, false};
    EXPECT_NE(MissingEncoder(lacking).English().find("no-such-encoder"), std::string::npos);
    // This part needs an FFmpeg with the encoders of every listed format.
    for (const VideoFormat& f : kVideoFormats)
        EXPECT_TRUE(MissingEncoder(f).Empty()) << f.name << ": " << MissingEncoder(f).English();
    TempFolder folder;
    OutputFile file(folder / "x.webm");
    EXPECT_THROW(VideoWriter(lacking, file,
                             {.width = 8, .height = 8, .framesPerSecond = 20, .sampleRate = 22050},
                             nullptr),
                 VideoError);
}

} // namespace
} // namespace dorobera::test
