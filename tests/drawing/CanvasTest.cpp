#include "drawing/Canvas.h"

#include "base/Errors.h"
#include "drawing/Color.h"

#include "support/LayerPixels.h"
#include "support/TempFolder.h"
#include "support/WithoutFileRights.h"

#include <QBuffer>
#include <QPainter>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <fcntl.h>
#include <fstream>
#include <functional>
#include <future>
#include <iterator>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

using namespace dorobera;

namespace {

using test::ClearBlack;
using test::CountPixels;

Bitmap Sprite(int w, int h, std::uint32_t body, std::uint32_t key) {
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(ToQRgb(body));
    img.setPixel(0, h - 1, ToQRgb(key));
    img.setPixel(w - 1, 0, ToQRgb(key));
    return Bitmap::FromImage(img);
}

} // namespace

TEST(Color, IsBlueGreenRedWithRedInTheLowByte) {
    EXPECT_EQ(ToQRgb(0x0000FF), qRgb(255, 0, 0));
    EXPECT_EQ(ToQRgb(0xFF5500), qRgb(0, 0x55, 0xFF));
    EXPECT_EQ(FromQRgb(qRgb(0x12, 0x34, 0x56)), 0x563412u);
}

TEST(Canvas, ClearingRectangleJustOutsideFillsExactlyThePicture) {
    Canvas c;
    c.SetPenColor(0x00FF00);
    ClearBlack(c);
    EXPECT_EQ(CountPixels(c, 0x000000), 400 * 300);
}

TEST(Canvas, RectangleExcludesRightAndBottomAndOutlinesWithThePen) {
    Canvas c;
    ClearBlack(c);
    c.SetPenColor(0x0000FF);
    c.SetBrushColor(0xFF0000);
    c.Rectangle(10, 20, 15, 26);
    EXPECT_EQ(c.Pixel(10, 20), 0x0000FFu);
    EXPECT_EQ(c.Pixel(14, 25), 0x0000FFu);
    EXPECT_EQ(c.Pixel(12, 22), 0xFF0000u);
    EXPECT_EQ(c.Pixel(15, 22), 0u);
    EXPECT_EQ(c.Pixel(12, 26), 0u);
    EXPECT_EQ(CountPixels(c, 0x0000FF) + CountPixels(c, 0xFF0000), 5 * 6);

    c.SetBrushStyle(BrushStyle::Clear);
    c.SetPenColor(0x00FF00);
    c.Rectangle(100, 100, 110, 110);
    EXPECT_EQ(c.Pixel(105, 105), 0u) << "a clear brush fills nothing";
    EXPECT_EQ(c.Pixel(100, 105), 0x00FF00u);
}

TEST(Canvas, KeepsItsStateBetweenCalls) {
    Canvas c;
    c.SetBrushColor(0x123456);
    c.SetFontSize(17);
    c.SetFontBold(true);
    c.Rectangle(0, 0, 5, 5);
    c.TextOut(0, 0, "x");
    EXPECT_EQ(c.BrushColor(), 0x123456u);
    EXPECT_EQ(c.FontSize(), 17);
    EXPECT_TRUE(c.FontBold());
}

TEST(Canvas, PointSizesArePixelHeightsAt96Dpi) {
    struct Case {
        int points, pixels;
    } cases[] = {{7, 9}, {9, 12}, {10, 13}, {17, 23}, {20, 27}, {25, 33}, {50, 67}};
    for (const Case& k : cases)
        EXPECT_EQ(Canvas::PixelHeight(k.points), k.pixels) << k.points;
    Canvas c;
    c.SetFontSize(9);
    const int small = c.TextHeight("SCORE");
    c.SetFontSize(17);
    EXPECT_GT(c.TextHeight("SCORE"), small);
    EXPECT_GE(small, 12);
}

TEST(Canvas, TextWithAClearBrushLeavesTheBackground) {
    Canvas c;
    ClearBlack(c);
    c.SetBrushStyle(BrushStyle::Clear);
    c.SetFontSize(17);
    c.SetFontColor(0xFFFFFF);
    c.TextOut(10, 10, "残り:60秒");
    const int w = c.TextWidth("残り:60秒");
    EXPECT_GT(w, 40);
    int lit = 0, other = 0;
    for (int y = 0; y < 300; ++y)
        for (int x = 0; x < 400; ++x) {
            const auto p = c.Pixel(x, y);
            if (p == 0xFFFFFF) {
                ++lit;
                EXPECT_TRUE(x >= 10 && x < 10 + w && y >= 10 && y < 10 + c.TextHeight("x"))
                    << x << "," << y;
            } else if (p != 0) {
                ++other;
            }
        }
    EXPECT_GT(lit, 50);
    EXPECT_EQ(other, 0) << "text is drawn without smoothing, in its own color only";
}

TEST(Canvas, TransparentDrawLeavesOutTheBottomLeftColor) {
    Canvas c;
    ClearBlack(c);
    Bitmap s = Sprite(4, 4, 0x00FF00, 0x0000FF);
    s.MakeTransparent();
    c.Draw(10, 10, s);
    EXPECT_EQ(c.Pixel(10, 13), 0u);
    EXPECT_EQ(c.Pixel(13, 10), 0u);
    EXPECT_EQ(c.Pixel(11, 11), 0x00FF00u);

    c.StretchDraw(100, 100, 140, 140, s);
    EXPECT_EQ(c.Pixel(120, 120), 0x00FF00u);
    EXPECT_EQ(c.Pixel(101, 139), 0u) << "stretched, the key color stays out";
    EXPECT_EQ(c.Pixel(140, 120), 0u);
    EXPECT_EQ(CountPixels(c, 0x00FF00), 14 + 40 * 40 - 2 * 100);
}

TEST(Canvas, OrCopyAddsAndClipsAtEveryEdge) {
    Canvas c;
    ClearBlack(c);
    c.SetBrushColor(0xFF0000);
    c.SetPenColor(0xFF0000);
    c.Rectangle(0, 0, 400, 300);
    const Bitmap red = Sprite(32, 32, 0x0000FF, 0x0000FF);
    c.OrCopy(-16, -16, red);
    c.OrCopy(390, 290, red);
    EXPECT_EQ(c.Pixel(0, 0), 0xFF00FFu) << "red over blue is magenta";
    EXPECT_EQ(c.Pixel(15, 15), 0xFF00FFu);
    EXPECT_EQ(c.Pixel(16, 16), 0xFF0000u);
    EXPECT_EQ(c.Pixel(399, 299), 0xFF00FFu);
    EXPECT_EQ(CountPixels(c, 0xFF00FF), 16 * 16 + 10 * 10);

    Canvas layer;
    ClearBlack(layer);
    layer.SetPenColor(0xFFFFFF);
    layer.Rectangle(50, 50, 51, 51);
    c.OrCopy(layer);
    EXPECT_EQ(c.Pixel(50, 50), 0xFFFFFFu) << "white stays white";
    EXPECT_EQ(c.Pixel(60, 60), 0xFF0000u) << "black leaves the field as it was";
}

TEST(Canvas, EllipseStaysInsideItsBox) {
    Canvas c;
    ClearBlack(c);
    c.SetBrushColor(0x00FFFF);
    c.SetPenColor(0x00FFFF);
    c.Ellipse(100, 100, 120, 120);
    EXPECT_EQ(c.Pixel(110, 110), 0x00FFFFu);
    const test::Box lit = test::LitBox(c);
    EXPECT_EQ(lit.left, 100);
    EXPECT_EQ(lit.right, 119);
}

namespace {

// What Bitmap::Load says of a file, "" when it loads, loaded as a player would: without
// root's file rights. A named pipe must be refused without waiting; should the load wait
// anyway, the test fails and opening the pipe's other end lets the stuck read finish.
std::string LoadError(const std::string& path) {
    auto load = std::async(std::launch::async, [path]() -> std::string {
        test::WithoutFileRights asAPlayer;
        try {
            Bitmap::Load(path);
        } catch (const GameError& e) {
            return e.what();
        }
        return "";
    });
    if (load.wait_for(std::chrono::seconds(10)) == std::future_status::timeout) {
        ADD_FAILURE() << "the load waited on " << path;
        ::close(::open(path.c_str(), O_WRONLY | O_NONBLOCK));
    }
    return load.get();
}

// The bytes of a BMP file of the given picture.
std::string BmpBytes(const QImage& image) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "BMP");
    return bytes.toStdString();
}

std::string WritePicture(const std::string& path) {
    QImage image(3, 2, QImage::Format_RGB32);
    image.fill(qRgb(10, 20, 30));
    image.setPixel(2, 1, qRgb(200, 100, 50));
    test::WriteBytes(path, BmpBytes(image));
    return path;
}

} // namespace

// The path is the file system's bytes, whatever they are: a folder name that is not
// UTF-8 would not survive a trip through a QString. A picture padded to the size limit
// still loads.
TEST(Bitmap, LoadReadsAPictureFile) {
    test::TempFolder dir;
    const std::string folder = dir / "pictures-\xff\xfe";
    ASSERT_EQ(::mkdir(folder.c_str(), 0755), 0);
    for (const bool padded : {false, true}) {
        SCOPED_TRACE(padded ? "padded to the limit" : "as saved");
        const std::string path = WritePicture(folder + "/car.bmp");
        if (padded) {
            ASSERT_EQ(::truncate(path.c_str(), off_t(kPictureFileLimit)), 0);
        }
        const Bitmap b = Bitmap::Load(path);
        EXPECT_EQ(b.Width(), 3);
        EXPECT_EQ(b.Height(), 2);
        EXPECT_EQ(b.Opaque().pixel(2, 1), qRgb(200, 100, 50));
    }
}

// A bitmap is read as one: left to guess the kind of a file, Qt loads every image plug-in
// it has, and their codec libraries, before it reads a byte of the picture.
// The bytes are put together by hand: Qt's writer would look for plug-ins itself.
bool LoadsAPictureWithoutImagePlugIns() {
    std::string bmp;
    const auto put = [&bmp](std::uint32_t value, int bytes) {
        for (int i = 0; i < bytes; ++i)
            bmp += char((value >> (8 * i)) & 0xff);
    };
    bmp = "BM";
    put(78, 4);                     // the file's size
    put(0, 4);                      // reserved
    put(54, 4);                     // where the pixels begin
    put(40, 4);                     // the information header's size
    put(3, 4);                      // width
    put(2, 4);                      // height
    put(1, 2);                      // planes
    put(24, 2);                     // bits a pixel
    bmp += std::string(24, 0);      // no compression, and the rest left to the reader
    bmp += std::string(24, '\x40'); // two rows of three grey pixels, padded to 12 bytes
    test::TempFolder dir;
    test::WriteBytes(dir / "car.bmp", bmp);
    const Bitmap b = Bitmap::Load(dir / "car.bmp");
    std::ifstream maps("/proc/self/maps");
    const std::string mapped{std::istreambuf_iterator<char>(maps), {}};
    return b.Width() == 3 && mapped.find("/imageformats/") == std::string::npos;
}

TEST(Bitmap, LoadingOneLoadsNoImagePlugIn) {
    const std::string style = GTEST_FLAG_GET(death_test_style);
    GTEST_FLAG_SET(death_test_style, "threadsafe"); // a fresh process, no plug-in loaded yet
    EXPECT_EXIT(std::_Exit(LoadsAPictureWithoutImagePlugIns() ? 0 : 1), testing::ExitedWithCode(0),
                "");
    GTEST_FLAG_SET(death_test_style, style);
}

// The box names the real cause: only a missing file is "No such file".
TEST(Bitmap, LoadRefusesWhatIsNoPictureFileAndSaysWhy) {
    // A file beyond the limit is refused before it is read: a sparse file of that size
    // costs no disk, and a read of it would cost its size in memory.
    const auto sized = [](off_t size) {
        return [size](const test::TempFolder& d) {
            const std::string path = WritePicture(d / "car.bmp");
            ::truncate(path.c_str(), size);
            return path;
        };
    };
    struct Case {
        const char* name;
        std::function<std::string(const test::TempFolder&)> setUp; // returns the path to load
        std::string says;
    };
    const Case cases[] = {
        {"a missing file", [](const test::TempFolder& d) { return d / "car.bmp"; },
         "No such file or directory"},
        {"a folder",
         [](const test::TempFolder& d) {
             ::mkdir((d / "car.bmp").c_str(), 0755);
             return d / "car.bmp";
         },
         "it is a folder, not a file"},
        {"a named pipe",
         [](const test::TempFolder& d) {
             ::mkfifo((d / "car.bmp").c_str(), 0644);
             return d / "car.bmp";
         },
         "it is a named pipe (FIFO), not a regular file"},
        {"a name too long",
         [](const test::TempFolder& d) { return d / (std::string(300, 'n') + ".bmp"); },
         "File name too long"},
        {"bytes that are no picture",
         [](const test::TempFolder& d) {
             test::WriteBytes(d / "car.bmp", std::string("BM\x10\x00garbage", 11));
             return d / "car.bmp";
         },
         ""},
        {"unreadable",
         [](const test::TempFolder& d) {
             const std::string path = WritePicture(d / "car.bmp");
             ::chmod(path.c_str(), 0);
             return path;
         },
         "Permission denied"},
        {"a byte over the limit", sized(off_t(kPictureFileLimit) + 1),
         "it is " + std::to_string(kPictureFileLimit + 1) + " bytes long, more than the " +
             std::to_string(kPictureFileLimit) + " it may hold"},
        {"2 GB", sized(off_t(2) << 30), "it is 2147483648 bytes long"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::TempFolder dir;
        const std::string path = c.setUp(dir);
        const auto start = std::chrono::steady_clock::now();
        const std::string error = LoadError(path);
        const std::string prefix = "Cannot load picture " + path + ": ";
        EXPECT_EQ(error.substr(0, prefix.size()), prefix) << error;
        EXPECT_GT(error.size(), prefix.size()) << "no reason given";
        EXPECT_NE(error.find(c.says), std::string::npos) << error;
        EXPECT_EQ(error.find("not found"), std::string::npos) << error;
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1))
            << "the refusal read the file";
    }
}

// A layer knows it is all one color outside a box around what was drawn since its last
// clear, and skips what would not change it: filling that color where nothing was drawn,
// adding black. Whatever is drawn next, and wherever the layer is ORed onto, must land
// exactly as for a layer of the same pixels that knows nothing.
TEST(Canvas, ALayerThatKnowsItsGroundDrawsExactlyAsAnyOther) {
    struct Case {
        const char* what;
        std::function<void(Canvas&)> draw;
    };
    auto square = [](Canvas& c, std::uint32_t color, int x, int y, int size) {
        c.SetBrushStyle(BrushStyle::Solid);
        c.SetBrushColor(color);
        c.SetPenColor(color);
        c.Rectangle(x, y, x + size, y + size);
    };
    auto puff = [](Canvas& c, std::uint32_t color, int x, int y, int r) {
        c.SetBrushStyle(BrushStyle::Solid);
        c.SetBrushColor(color);
        c.SetPenColor(color);
        c.Ellipse(x - r, y - r, x + r, y + r);
    };
    const Bitmap red = Sprite(8, 8, 0x0000FF, 0x0000FF);
    const Case cases[] = {
        {"black then red squares",
         [&](Canvas& c) { square(c, 0, 10, 10, 30), square(c, 0x0000FF, 20, 20, 30); }},
        {"red square, then black over it",
         [&](Canvas& c) { square(c, 0x0000FF, 10, 10, 30), square(c, 0, 20, 20, 30); }},
        {"black puff, red puff, black puff",
         [&](Canvas& c) {
             puff(c, 0, 100, 100, 40), puff(c, 0x0000FF, 120, 100, 40);
             puff(c, 0, 140, 100, 40);
         }},
        {"a one-pixel square", [&](Canvas& c) { square(c, 0x00FF00, 5, 5, 1); }},
        {"cleared again, then a square",
         [&](Canvas& c) { ClearBlack(c), ClearBlack(c), square(c, 0xFFFFFF, 0, 0, 3); }},
        {"text, then a clear and a black puff over it",
         [&](Canvas& c) {
             c.SetFontColor(0xFFFFFF);
             c.TextOut(100, 100, "SCORE:1");
             puff(c, 0, 110, 105, 5);
         }},
        {"a bitmap, then black over it",
         [&](Canvas& c) { c.Draw(50, 50, red), square(c, 0, 52, 52, 3); }},
        {"ORed bitmap, then black over it",
         [&](Canvas& c) { c.OrCopy(50, 50, red), puff(c, 0, 54, 54, 2); }},
        {"drawn, cleared, drawn elsewhere",
         [&](Canvas& c) {
             square(c, 0xFFFFFF, 10, 10, 30), c.Draw(300, 200, red);
             ClearBlack(c);
             square(c, 0x00FF00, 200, 100, 5), puff(c, 0, 210, 105, 8);
         }},
        {"a cleared square's corner cleared again",
         [&](Canvas& c) {
             square(c, 0xFFFFFF, 10, 10, 30);
             c.SetBrushColor(0);
             c.SetPenColor(0);
             c.Rectangle(0, 0, 25, 25);
         }},
        {"stretched at a corner", [&](Canvas& c) { c.StretchDraw(-10, 280, 30, 320, red); }},
        {"a text at the top edge",
         [&](Canvas& c) {
             c.SetFontColor(0x00FFFF);
             c.SetBrushStyle(BrushStyle::Clear);
             c.TextOut(380, -3, "SCORE:9");
         }},
        {"a black layer ORed on, then a red one", [&](Canvas& c) {
             Canvas glow;
             ClearBlack(glow);
             c.OrCopy(glow);
             square(glow, 0x0000FF, 0, 0, 10);
             c.OrCopy(glow);
         }}};
    for (const Case& k : cases) {
        Canvas knows, doesNot;
        ClearBlack(knows);
        ClearBlack(doesNot);
        doesNot.Assign(Bitmap()); // the same black, but drawn over everywhere
        k.draw(knows);
        k.draw(doesNot);
        EXPECT_EQ(knows.Image(), doesNot.Image()) << k.what;
        Canvas onto[2];
        for (Canvas& field : onto)
            field.SetBrushColor(0x808080), field.Rectangle(0, 0, 400, 300);
        onto[0].OrCopy(knows);
        onto[1].OrCopy(doesNot);
        EXPECT_EQ(onto[0].Image(), onto[1].Image()) << k.what << ", ORed on";
        EXPECT_GT(CountPixels(knows, 0), 0) << k.what;
    }
}

namespace {

// A fixed sequence of numbers, so every run draws the same batches.
class Dice {
  public:
    int Next(int n) {
        state_ = state_ * 1103515245u + 12345u;
        return int((state_ >> 8) % unsigned(n));
    }

  private:
    unsigned state_ = 7;
};

std::vector<Canvas::SolidEllipse> Circles(Dice& dice, int count, int minR, int maxR,
                                          std::initializer_list<std::uint32_t> colors) {
    std::vector<Canvas::SolidEllipse> out;
    for (int i = 0; i < count; ++i) {
        const int r = minR + dice.Next(maxR - minR + 1);
        const int x = -60 + dice.Next(520), y = -60 + dice.Next(420);
        out.push_back({x - r, y - r, x + r, y + r, colors.begin()[dice.Next(int(colors.size()))]});
    }
    return out;
}

} // namespace

// Painted together, from the last ellipse back, every pixel must still end up in the
// color of the last ellipse over it, exactly where one-by-one drawing puts it.
TEST(Canvas, EllipsesPaintedTogetherMatchThemDrawnOneByOne) {
    Dice dice;
    struct Case {
        const char* what;
        std::vector<Canvas::SolidEllipse> ellipses;
    };
    std::vector<Case> cases = {
        {"a cloud: large circles of four shades, black first",
         Circles(dice, 180, 12, 120, {0x000000, 0x14142E, 0x182D5A, 0x1E5275})},
        {"circles of every size at every place", Circles(dice, 400, 1, 170, {0x94DBEF, 0x2EABCB})},
        {"small circles, far more to a row than are tracked",
         [] {
             std::vector<Canvas::SolidEllipse> row;
             for (int i = 0; i < 60; ++i)
                 row.push_back({7 * i, 100, 7 * i + 4, 104, i % 2 ? 0x00FF00u : 0x0000FFu});
             row.push_back({-10, 90, 410, 110, 0xFFFFFF});
             for (int i = 0; i < 60; ++i)
                 row.push_back({7 * i + 2, 98, 7 * i + 6, 102, 0xFF0000});
             return row;
         }()},
        {"one covering the field, then more on it",
         {{-300, -300, 700, 600, 0x123456}, {10, 10, 50, 50, 0x654321}, {0, 0, 400, 300, 0x0}}},
        {"ellipses, boxes of odd sides and empty boxes",
         {{10, 10, 91, 40, 0x00FFFF},
          {50, 20, 57, 140, 0xFF00FF},
          {5, 5, 5, 50, 0xFFFFFF},
          {5, 5, 50, 5, 0xFFFFFF},
          {-3, 250, 4, 301, 0x808080},
          {100, 100, 101, 101, 0xFFFFFF},
          {390, 10, 420, 29, 0x00FF00}}},
    };
    for (const Case& k : cases) {
        for (bool fromClear : {true, false}) {
            Canvas together, oneByOne;
            for (Canvas* c : {&together, &oneByOne}) {
                ClearBlack(*c);
                if (!fromClear) c->OrCopy(-20, -20, Sprite(300, 200, 0x336699, 0x336699));
            }
            together.FillEllipses(k.ellipses);
            oneByOne.SetBrushStyle(BrushStyle::Solid);
            for (const Canvas::SolidEllipse& e : k.ellipses) {
                oneByOne.SetBrushColor(e.bgr);
                oneByOne.SetPenColor(e.bgr);
                oneByOne.Ellipse(e.x1, e.y1, e.x2, e.y2);
            }
            EXPECT_EQ(together.Image(), oneByOne.Image())
                << k.what << (fromClear ? " on a cleared layer" : " on a drawn layer");
            EXPECT_LT(CountPixels(together, 0), 400 * 300) << k.what << ": nothing drawn";
        }
    }
}

// Circles are the common puff, and each radius has its own row widths: every radius,
// alone, at places that cut it at each edge and at none.
TEST(Canvas, EveryCircleAloneMatchesItDrawnAsAnEllipse) {
    Canvas together, alone;
    for (int r = 1; r <= 175; ++r)
        for (const auto& [x, y] :
             {std::pair{200, 150}, std::pair{-r / 2, 7}, std::pair{397, 290}}) {
            ClearBlack(together);
            ClearBlack(alone);
            alone.SetBrushColor(0x00FF00);
            alone.SetPenColor(0x00FF00);
            const Canvas::SolidEllipse circle{x - r, y - r, x + r, y + r, 0x00FF00};
            together.FillEllipses({&circle, 1});
            alone.Ellipse(circle.x1, circle.y1, circle.x2, circle.y2);
            ASSERT_EQ(together.Image(), alone.Image()) << "radius " << r << " at " << x << "," << y;
        }
}

// A picture given to a layer replaces everything on it: drawn from its top-left corner,
// black where it does not reach, whether it fills the layer or not.
TEST(Canvas, AssignedPictureReplacesTheLayer) {
    const auto patterned = [](int w, int h) {
        QImage image(w, h, QImage::Format_RGB888);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                image.setPixel(x, y, qRgb(x % 256, y % 256, (x * y) % 256));
        return Bitmap::FromImage(image);
    };
    const struct {
        const char* what;
        Bitmap picture;
    } cases[] = {{"as big as the layer", patterned(400, 300)},
                 {"smaller than the layer", patterned(150, 90)},
                 {"larger than the layer", patterned(420, 310)},
                 {"no picture", Bitmap()}};
    for (const auto& k : cases) {
        QImage expected(400, 300, QImage::Format_RGB32);
        expected.fill(Qt::black);
        {
            QPainter p(&expected);
            if (!k.picture.Empty()) p.drawImage(0, 0, k.picture.Opaque());
        }
        Canvas layer;
        layer.SetBrushColor(0x00FF00);
        layer.Rectangle(0, 0, 400, 300); // something to replace
        layer.Assign(k.picture);
        EXPECT_EQ(layer.Image(), expected) << k.what;
        // What is drawn afterwards is cleared as usual.
        ClearBlack(layer);
        EXPECT_EQ(CountPixels(layer, 0), 400 * 300) << k.what;
    }
}
