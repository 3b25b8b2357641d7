// The floor for the game's start-up and running cost: a bare Qt 6 window of the same
// shape (401 x 333, the title picture in a 400 x 300 field, a START button below),
// doing nothing else. scripts/measure-cost.sh times it side by side with the game.
//
//   bare_window <picture.bmp> [repaint-ms]
//
// With repaint-ms the field is repainted on a timer of that period, as a round repaints
// it once a game tick: the floor for what a round costs.

#include <QApplication>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QTimer>
#include <QWidget>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("bare window"));
    window.setFixedSize(401, 333);
    QLabel field(&window);
    field.setGeometry(0, 0, 400, 300);
    if (argc > 1) field.setPixmap(QPixmap(QString::fromLocal8Bit(argv[1])));
    QPushButton start(QStringLiteral("START"), &window);
    start.setGeometry(0, 304, 401, 29);
    QTimer repaint;
    if (argc > 2) {
        QObject::connect(&repaint, &QTimer::timeout, &field, [&field] { field.update(); });
        repaint.start(QString::fromLocal8Bit(argv[2]).toInt());
    }
    window.show();
    return app.exec();
}
