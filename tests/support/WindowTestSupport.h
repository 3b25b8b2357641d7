#pragma once
// What the tests of the real window share: a program folder of their own, waiting on
// the real event loop, and a hand that answers the boxes the window opens.

#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace dorobera::test {

// Copies the built pictures and sounds (cg/, dat/ with its save file) into `root`, so
// the test's window reads and writes a folder of its own.
inline void CopyProgramFiles(const std::filesystem::path& build, const std::string& root) {
    namespace fs = std::filesystem;
    fs::copy(build / "cg", fs::path(root) / "cg", fs::copy_options::recursive);
    fs::copy(build / "dat", fs::path(root) / "dat", fs::copy_options::recursive);
}

// Lets the event loop run until `pred` holds or `ms` have passed; the last answer.
template <typename Pred> bool RunEventsUntil(Pred pred, int ms) {
    QElapsedTimer t;
    t.start();
    while (!pred() && t.elapsed() < ms)
        QTest::qWait(10);
    return pred();
}

// Answers the modal boxes that open, once `ready` says so, and keeps their texts and the
// texts of their buttons.
// NoButton answers with the box's default button; a non-empty `press` presses the button
// with that text.
class BoxAnswerer {
  public:
    std::vector<QString> titles, texts;
    std::vector<QStringList> buttons;
    QMessageBox::StandardButton answer = QMessageBox::Ok;
    QString press;
    std::function<bool()> ready = [] { return true; };

    BoxAnswerer() {
        timer_.setInterval(10);
        QObject::connect(&timer_, &QTimer::timeout, [this] { Poll(); });
        timer_.start();
    }

  private:
    QAbstractButton* Choice(QMessageBox* box) const {
        if (!press.isEmpty()) {
            for (QAbstractButton* b : box->buttons())
                if (b->text() == press) return b;
            return nullptr;
        }
        if (answer == QMessageBox::NoButton) return box->defaultButton();
        return box->button(answer);
    }

    void Poll() {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box) return;
        if (!ready() && waited_.elapsed() < 5000) return;
        titles.push_back(box->windowTitle());
        texts.push_back(box->text());
        QStringList names;
        for (const QAbstractButton* b : box->buttons())
            names << b->text();
        buttons.push_back(names);
        if (QAbstractButton* b = Choice(box))
            b->click();
        else
            box->reject();
        waited_.restart();
    }

    QTimer timer_;
    QElapsedTimer waited_ = [] {
        QElapsedTimer t;
        t.start();
        return t;
    }();
};

} // namespace dorobera::test
