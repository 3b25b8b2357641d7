#pragma once
// What a player can see and do on the X display: the windows and their captions, the
// picture on the screen, the mouse and the keyboard, and the window manager's close
// request. Input goes through the XTEST extension (xdotool), as real devices would.

#include <QImage>

#include <optional>
#include <string>
#include <sys/types.h>
#include <vector>

namespace e2e {

using WindowId = unsigned long;

struct Geometry {
    int x = 0, y = 0, width = 0, height = 0;
};

// The mapped top-level windows a process owns, as the window manager would list them.
std::vector<WindowId> VisibleWindowsOf(pid_t pid);
// The caption, as UTF-8; empty when the window is gone.
std::string WindowName(WindowId window);
// The window that holds the keyboard focus, if any window does.
std::optional<WindowId> FocusedWindow();
// Position on the screen and size of the window's drawable area.
std::optional<Geometry> WindowGeometry(WindowId window);

// What the screen shows inside the window (null when the capture failed).
QImage CaptureWindow(WindowId window);

void MoveMouse(int screenX, int screenY);
void PressButton(int button);
void ReleaseButton(int button);
void ClickButton(int button);
// A key by its X keysym name ("Return", "Escape").
void TapKey(const std::string& keysym);
// A key pressed and held until LetGoOfKey: the X server repeats it meanwhile, as it
// does for a player's key held down.
void HoldKey(const std::string& keysym);
void LetGoOfKey(const std::string& keysym);
// The keyboard repeats a key held down, as a player's does (xset r on).
void KeyboardRepeats();

// Asks the window to close the way a window manager does, with a WM_DELETE_WINDOW
// message. False when the window does not take part in that protocol.
bool SendCloseRequest(WindowId window);

} // namespace e2e
