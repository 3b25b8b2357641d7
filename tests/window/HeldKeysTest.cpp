// Keys held down as an X11 keyboard repeats them: every key that acts, acts once as it
// goes down, however long it is held, and again only once it has been let go of and
// pressed afresh.

#include "window/MainWindow.h"

#include "support/WindowFixture.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>

using namespace dorobera;

namespace {

class HeldKeys : public test::WindowFixture<test::ScriptedRandom> {
  protected:
    // One key event as the X server's keyboard gives it, to whichever of the window's
    // widgets holds the keyboard.
    static void Send(MainWindow& form, QEvent::Type type, Qt::Key key, Qt::KeyboardModifiers mods,
                     quint32 code, quint64 at, bool markedRepeat = false) {
        QKeyEvent e(type, key, mods, code, 0, 0, QString(), markedRepeat);
        e.setTimestamp(at);
        QWidget* to = QApplication::focusWidget();
        QApplication::sendEvent(to ? to : &form, &e);
    }
};

} // namespace

// The key goes down, repeats past the keyboard's delay (a let-go and a press with one time
// stamp, some left unmarked by Qt, one marked) and is let go of; then it goes down again.
TEST_F(HeldKeys, AHeldKeyActsOnceUntilItIsPressedAgain) {
    test::BoxAnswerer boxes;
    boxes.answer = QMessageBox::NoButton;
    struct Case {
        const char* name;
        Qt::Key key;
        Qt::KeyboardModifiers mods;
        quint32 code;    // the X keycode
        bool startFirst; // START clicked first: a round runs, START holds the keyboard
        std::function<int(MainWindow&)> state;
    };
    const Case cases[] = {
        {"Ctrl+Plus", Qt::Key_Plus, Qt::ControlModifier, 21, false,
         [](MainWindow& f) { return f.Zoom(); }},
        {"Ctrl+Minus", Qt::Key_Minus, Qt::ControlModifier, 20, true,
         [](MainWindow& f) { return f.Zoom(); }},
        {"F11", Qt::Key_F11, {}, 95, true, [](MainWindow& f) { return int(f.FullScreen()); }},
        {"M", Qt::Key_M, {}, 58, false, [](MainWindow& f) { return int(Probe(f).Muted()); }},
        {"P", Qt::Key_P, {}, 33, true, [](MainWindow& f) { return int(Probe(f).RoundPaused()); }},
        {"Enter on the title",
         Qt::Key_Return,
         {},
         36,
         false,
         [&](MainWindow&) { return int(boxes.texts.size()); }},
        {"Enter on START",
         Qt::Key_Return,
         {},
         36,
         true,
         [](MainWindow& f) { return Probe(f).game().my.PlayCount; }},
        {"Space on START",
         Qt::Key_Space,
         {},
         65,
         true,
         [](MainWindow& f) { return Probe(f).game().my.PlayCount; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto form = Open();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
        form->SetZoom(c.key == Qt::Key_Minus ? 3 : 1);
        if (c.startFirst) QTest::mouseClick(Probe(*form).Button1(), Qt::LeftButton);
        int acts = 0, last = c.state(*form);
        const auto looked = [&] {
            const int now = c.state(*form);
            acts += now != last;
            last = now;
        };
        quint64 at = 5000;
        Send(*form, QEvent::KeyPress, c.key, c.mods, c.code, at);
        looked();
        for (int i = 0; i < 6; ++i) {
            at += i == 0 ? 660 : 40;
            const bool marked = i == 3;
            Send(*form, QEvent::KeyRelease, c.key, c.mods, c.code, at, marked);
            looked();
            Send(*form, QEvent::KeyPress, c.key, c.mods, c.code, at, marked);
            looked();
        }
        Send(*form, QEvent::KeyRelease, c.key, c.mods, c.code, at + 30);
        looked();
        EXPECT_EQ(acts, 1) << "while held";
        Send(*form, QEvent::KeyPress, c.key, c.mods, c.code, at + 200);
        Send(*form, QEvent::KeyRelease, c.key, c.mods, c.code, at + 260);
        looked();
        EXPECT_EQ(acts, 2) << "pressed again";
        if (form->FullScreen()) form->SetFullScreen(false);
    }
}
