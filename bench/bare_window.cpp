// The floor for the game's start-up and running cost: a bare Qt 6 window of the same
// shape (401 x 333, the title picture in a 400 x 300 field, a START button below),
// doing nothing else. scripts/measure-cost.sh times it side by side with the game.
//
//   bare_window <picture.bmp> [repaint-ms [factor]]
//
// With repaint-ms (0: never) the field is repainted on a timer of that period, as a
// round repaints it once a game tick: the floor for what a round costs. With factor N
// the whole window is N times as large and each picture pixel an N x N block, the
// picture blown up at every paint as the game's field is drawn at zoom N.

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QPushButton>
#include <QTimer>
#include <QWidget>
#include <cstdio>
#include <utility>

namespace {

// The picture scaled by whole pixels (nearest neighbour), over nothing: the field
// covers itself, so no background is painted under it.
class Field : public QWidget {
  public:
    Field(QImage picture, int factor, QWidget* parent)
        : QWidget(parent), picture_(std::move(picture)), factor_(factor) {
        setAttribute(Qt::WA_OpaquePaintEvent);
    }

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::SmoothPixmapTransform, false);
        p.drawImage(QRect(0, 0, picture_.width() * factor_, picture_.height() * factor_), picture_);
    }

  private:
    QImage picture_;
    int factor_;
};

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const QStringList args = QApplication::arguments();
    const int repaintMs = args.size() > 2 ? args[2].toInt() : 0;
    const int factor = args.size() > 3 ? args[3].toInt() : 1;
    if (args.size() < 2 || repaintMs < 0 || factor < 1 || factor > 8) {
        std::fputs("usage: bare_window <picture.bmp> [repaint-ms [factor 1..8]]\n", stderr);
        return 2;
    }
    const QImage picture = QImage(args[1]).convertToFormat(QImage::Format_RGB32);
    if (picture.isNull()) {
        std::fprintf(stderr, "bare_window: cannot read the picture %s\n", argv[1]);
        return 2;
    }
    QWidget window;
    window.setWindowTitle(QStringLiteral("bare window"));
    window.setFixedSize(401 * factor, 333 * factor);
    Field field(picture, factor, &window);
    field.setGeometry(0, 0, 400 * factor, 300 * factor);
    QPushButton start(QStringLiteral("START"), &window);
    start.setGeometry(0, 304 * factor, 401 * factor, 29 * factor);
    QTimer repaint;
    if (repaintMs > 0) {
        QObject::connect(&repaint, &QTimer::timeout, &field, [&field] { field.update(); });
        repaint.start(repaintMs);
    }
    window.show();
    return app.exec();
}
