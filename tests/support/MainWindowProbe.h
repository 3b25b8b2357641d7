#pragma once
// The main window's insides the window tests look at: the design's own controls (cg,
// Button1, Timer1, Timer3), the game, the replay being watched with its theatre, timer
// and strip, the records window and the marks. The program never asks the window for them, so they
// are private to it and open to the tests here alone: Probe(form).game().

#include "window/MainWindow.h"

namespace dorobera {

struct MainWindowProbe {
    MainWindow& window;
    Game& game() const { return window.game(); }
    FieldView* cg() const { return window.cg(); }
    QPushButton* Button1() const { return window.Button1(); }
    QTimer& Timer1() const { return window.Timer1(); }
    QTimer& Timer3() const { return window.Timer3(); }
    const Game* watchedGame() const { return window.watchedGame(); }
    const ReplayTheatre* theatre() const { return window.theatre(); }
    TimelineStrip* timeline() const { return window.timeline(); }
    QTimer& WatchTimer() const { return window.WatchTimer(); }
    HallWindow* hallWindow() const { return window.hallWindow(); }
    ControlsWindow* controlsWindow() const { return window.controlsWindow(); }
    const Controls& controls() const { return window.controls(); }
    bool Muted() const { return window.Muted(); }
    bool RoundPaused() const { return window.RoundPaused(); }
};

inline MainWindowProbe Probe(MainWindow& window) {
    return {window};
}

} // namespace dorobera
