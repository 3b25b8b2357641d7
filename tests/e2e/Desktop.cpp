/*
 * Reads and drives the X display, almost wholly by running command line tools and parsing what
 * they print. The window look-ups turn a failed command into an empty result, so that a check can
 * fail on it. Mouse and key functions share one xdotool helper that drops the command's status, so
 * a failed press shows only by its missing effect. The close request instead talks to Xlib over a
 * connection opened and closed within the call. A pressed button or held key stays down in the X
 * server until its release is sent.
 */
#include "Desktop.h"

#include "Subprocess.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <sstream>
#include <thread>
#include <utility>

namespace e2e {

namespace {

std::string Trimmed(std::string s) {
    while (!s.empty() && (s.back() == '\n' || s.back() == '\r'))
        s.pop_back();
    return s;
}

// Gives the number behind the first occurrence of the label, or -1 when the label is absent. stoi
// skips blanks and stops at the first character that is no digit, so "Width: 400" with the label
// "Width:" yields 400. A number has to follow a label that is found, since stoi throws otherwise.
int FieldAfter(const std::string& text, const std::string& label) {
    const size_t at = text.find(label);
    return at == std::string::npos ? -1 : std::stoi(text.substr(at + label.size()));
}

void Xdotool(const std::vector<std::string>& args) {
    std::vector<std::string> argv{"xdotool"};
    argv.insert(argv.end(), args.begin(), args.end());
    RunCommand(argv);
}

// A window that went away between the look-up and the request must fail the check,
// not end the test program through Xlib's default error handler.
int IgnoreXError(Display*, XErrorEvent*) {
    return 0;
}

// Call this with IgnoreXError installed: for a window already gone the query then returns zero and
// the answer is false.
bool TakesDeleteWindow(Display* display, Window window, Atom deleteWindow) {
    Atom* protocols = nullptr;
    int count = 0;
    bool found = false;
    if (XGetWMProtocols(display, window, &protocols, &count)) {
        for (int i = 0; i < count; ++i)
            found |= protocols[i] == deleteWindow;
        XFree(protocols);
    }
    return found;
}

std::pair<int, int> PointerAt() {
    const CommandResult r = RunCommand({"xdotool", "getmouselocation", "--shell"});
    return {FieldAfter(r.out, "X="), FieldAfter(r.out, "Y=")};
}

} // namespace

std::vector<WindowId> VisibleWindowsOf(pid_t pid) {
    // The exit status is not looked at: a search without a match prints no ids, which gives an
    // empty list.
    const CommandResult r =
        RunCommand({"xdotool", "search", "--onlyvisible", "--pid", std::to_string(pid)});
    std::vector<WindowId> windows;
    std::istringstream in(r.out);
    for (WindowId id = 0; in >> id;)
        windows.push_back(id);
    return windows;
}

std::string WindowName(WindowId window) {
    const CommandResult r = RunCommand({"xdotool", "getwindowname", std::to_string(window)});
    return r.status == 0 ? Trimmed(r.out) : std::string();
}

std::optional<WindowId> FocusedWindow() {
    // With -f xdotool names the window that really has the focus, not the nearest ancestor with a
    // WM_CLASS.
    const CommandResult r = RunCommand({"xdotool", "getwindowfocus", "-f"});
    if (r.status != 0) return std::nullopt;
    try {
        return std::stoul(r.out);
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

std::optional<Geometry> WindowGeometry(WindowId window) {
    const CommandResult r = RunCommand({"xwininfo", "-id", std::to_string(window)});
    if (r.status != 0) return std::nullopt;
    Geometry g;
    g.x = FieldAfter(r.out, "Absolute upper-left X:");
    g.y = FieldAfter(r.out, "Absolute upper-left Y:");
    g.width = FieldAfter(r.out, "Width:");
    g.height = FieldAfter(r.out, "Height:");
    return g;
}

QImage CaptureWindow(WindowId window) {
    const CommandResult r = RunCommand({"import", "-window", std::to_string(window), "png:-"});
    QImage image;
    if (r.status == 0)
        image.loadFromData(reinterpret_cast<const uchar*>(r.out.data()),
                           static_cast<int>(r.out.size()), "PNG");
    // One fixed pixel format keeps captures comparable whatever kind of PNG arrived.
    return image.isNull() ? image : image.convertToFormat(QImage::Format_RGB32);
}

void MoveMouse(int screenX, int screenY) {
    // Not "mousemove --sync": it waits for the pointer to move and stalls for seconds
    // when it already stands there. Asking where it is settles the move instead.
    Xdotool({"mousemove", std::to_string(screenX), std::to_string(screenY)});
    // The wait gives up after about two seconds without reporting it.
    const auto deadline = std::chrono::steady_clock::now() + 2s;
    while (PointerAt() != std::make_pair(screenX, screenY) &&
           std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(10ms);
}
void PressButton(int button) {
    Xdotool({"mousedown", std::to_string(button)});
}
void ReleaseButton(int button) {
    Xdotool({"mouseup", std::to_string(button)});
}
void ClickButton(int button) {
    Xdotool({"click", std::to_string(button)});
}
void TapKey(const std::string& keysym) {
    Xdotool({"key", keysym});
}
void HoldKey(const std::string& keysym) {
    Xdotool({"keydown", keysym});
}
void LetGoOfKey(const std::string& keysym) {
    Xdotool({"keyup", keysym});
}
void KeyboardRepeats() {
    RunCommand({"xset", "r", "on"});
}

bool SendCloseRequest(WindowId window) {
    Display* display = XOpenDisplay(nullptr);
    if (!display) return false;
    // The handler is global to the process, so the previous one is put back before returning.
    XErrorHandler previous = XSetErrorHandler(IgnoreXError);
    const Atom protocols = XInternAtom(display, "WM_PROTOCOLS", False);
    const Atom deleteWindow = XInternAtom(display, "WM_DELETE_WINDOW", False);
    const bool takesIt = TakesDeleteWindow(display, window, deleteWindow);
    if (takesIt) {
        XEvent event{};
        event.xclient.type = ClientMessage;
        event.xclient.window = window;
        event.xclient.message_type = protocols;
        event.xclient.format = 32;
        event.xclient.data.l[0] = static_cast<long>(deleteWindow);
        event.xclient.data.l[1] = CurrentTime;
        XSendEvent(display, window, False, NoEventMask, &event);
        // Waits until the server has handled the message, so that an error about a window closed
        // meanwhile arrives while IgnoreXError is still in place.
        XSync(display, False);
    }
    XSetErrorHandler(previous);
    XCloseDisplay(display);
    return takesIt;
}

} // namespace e2e
