// What each key does in each state of the game, as the window's keys read the bindings
// table: modifiers, the keypad's Enter, held repeats and let-goes, and the question open.

#include "window/Keys.h"

#include <QKeyEvent>
#include <QPushButton>
#include <QWidget>
#include <gtest/gtest.h>

using namespace dorobera;

namespace {

using Action = WindowKeys::Action;
using Stroke = WindowKeys::Stroke;

// Where the game stands, and whether START has taken the keyboard.
struct State {
    const char* name;
    bool roundRunning;
    bool replayRunning;
    bool startHoldsKeys;
};
constexpr State kTitle{"title", false, false, false};
constexpr State kRound{"round", true, false, true};
constexpr State kRoundEnd{"round end", false, false, true};
constexpr State kBestShown{"best round shown", false, true, false};
constexpr State kHallReplay{"replay from the hall", false, true, true};

struct Case {
    State state;
    Qt::Key key;
    Qt::KeyboardModifiers mods;
    Stroke stroke;
    Action expected;
};

constexpr Qt::KeyboardModifiers kNone = Qt::NoModifier;
constexpr Qt::KeyboardModifiers kCtrl = Qt::ControlModifier;
constexpr Qt::KeyboardModifiers kAlt = Qt::AltModifier;
constexpr Qt::KeyboardModifiers kShift = Qt::ShiftModifier;
constexpr Qt::KeyboardModifiers kPad = Qt::KeypadModifier;
constexpr Stroke kDown = Stroke::Pressed;
constexpr Stroke kRepeat = Stroke::Repeated;
constexpr Stroke kUp = Stroke::LetGo;

const char* StrokeName(Stroke s) {
    return s == kDown ? "pressed" : s == kRepeat ? "repeated" : "let go";
}

class Keys : public ::testing::Test {
  protected:
    Action On(const State& state, Qt::Key key, Qt::KeyboardModifiers mods, Stroke stroke) {
        WindowKeys keys;
        if (state.startHoldsKeys) keys.StartPressed(window_, *start_);
        const QKeyEvent e(stroke == kUp ? QEvent::KeyRelease : QEvent::KeyPress, key, mods,
                          QString(), stroke == kRepeat);
        return keys.OnKey(
            e, stroke, {.roundRunning = state.roundRunning, .replayRunning = state.replayRunning});
    }

    QWidget window_;
    QPushButton* start_ = new QPushButton(&window_);
};

} // namespace

TEST_F(Keys, EachKeyInEachStateDoesWhatTheTableSays) {
    const Case cases[] = {
        // The play keys: every stroke, modifiers or not, whenever no replay is shown.
        {kTitle, Qt::Key_Z, kNone, kDown, Action::PlayButton},
        {kRound, Qt::Key_Z, kNone, kRepeat, Action::PlayButton},
        {kRound, Qt::Key_Z, kNone, kUp, Action::PlayButton},
        {kRound, Qt::Key_Z, kCtrl, kDown, Action::PlayButton},
        {kRoundEnd, Qt::Key_Down, kNone, kDown, Action::PlayButton},
        {kRound, Qt::Key_X, kNone, kDown, Action::PlayButton},
        {kRound, Qt::Key_Up, kPad, kUp, Action::PlayButton},
        {kBestShown, Qt::Key_Z, kNone, kDown, Action::None},
        {kHallReplay, Qt::Key_Up, kNone, kUp, Action::None},
        // Pause: in a round only, as it goes down.
        {kRound, Qt::Key_P, kNone, kDown, Action::TogglePause},
        {kRound, Qt::Key_Pause, kNone, kDown, Action::TogglePause},
        {kRound, Qt::Key_Escape, kNone, kDown, Action::TogglePause},
        {kRound, Qt::Key_P, kNone, kRepeat, Action::None},
        {kRound, Qt::Key_Escape, kNone, kUp, Action::None},
        {kTitle, Qt::Key_P, kNone, kDown, Action::None},
        {kRoundEnd, Qt::Key_Escape, kNone, kDown, Action::None},
        {kBestShown, Qt::Key_P, kNone, kDown, Action::None},
        // At any time: mute, zoom, full screen; other modifiers held with them are let be.
        {kTitle, Qt::Key_M, kNone, kDown, Action::ToggleMute},
        {kBestShown, Qt::Key_M, kCtrl, kDown, Action::ToggleMute},
        {kRound, Qt::Key_M, kNone, kRepeat, Action::None},
        {kRound, Qt::Key_Plus, kCtrl, kDown, Action::ZoomIn},
        {kTitle, Qt::Key_Plus, kCtrl | kShift, kDown, Action::ZoomIn},
        {kTitle, Qt::Key_Plus, kCtrl | kPad, kDown, Action::ZoomIn},
        {kHallReplay, Qt::Key_Equal, kCtrl, kDown, Action::ZoomIn},
        {kTitle, Qt::Key_Plus, kNone, kDown, Action::None},
        {kTitle, Qt::Key_Equal, kNone, kDown, Action::None},
        {kTitle, Qt::Key_Plus, kCtrl, kRepeat, Action::None},
        {kRound, Qt::Key_Minus, kCtrl, kDown, Action::ZoomOut},
        {kRound, Qt::Key_Minus, kCtrl | kPad, kDown, Action::ZoomOut},
        {kRound, Qt::Key_Minus, kNone, kDown, Action::None},
        {kRound, Qt::Key_Minus, kAlt, kDown, Action::None},
        {kRound, Qt::Key_F11, kNone, kDown, Action::ToggleFullScreen},
        {kBestShown, Qt::Key_F11, kShift, kDown, Action::ToggleFullScreen},
        {kTitle, Qt::Key_F11, kNone, kRepeat, Action::None},
        // Alt+Enter fills the screen even where Enter alone asks for the reset.
        {kTitle, Qt::Key_Return, kAlt, kDown, Action::ToggleFullScreen},
        {kTitle, Qt::Key_Enter, kAlt | kPad, kDown, Action::ToggleFullScreen},
        {kRoundEnd, Qt::Key_Return, kAlt, kDown, Action::ToggleFullScreen},
        {kBestShown, Qt::Key_Enter, kAlt | kPad, kDown, Action::ToggleFullScreen},
        {kTitle, Qt::Key_Return, kAlt, kRepeat, Action::None},
        // The hall: on the title and after a round, never in a round or a replay.
        {kTitle, Qt::Key_H, kNone, kDown, Action::ShowHallOfFame},
        {kRoundEnd, Qt::Key_H, kNone, kDown, Action::ShowHallOfFame},
        {kRound, Qt::Key_H, kNone, kDown, Action::None},
        {kBestShown, Qt::Key_H, kNone, kDown, Action::None},
        {kRoundEnd, Qt::Key_H, kNone, kRepeat, Action::None},
        // The title's keys: only while the window holds the keyboard and no replay runs.
        {kTitle, Qt::Key_Return, kNone, kDown, Action::AskToResetRecords},
        {kTitle, Qt::Key_Enter, kPad, kDown, Action::AskToResetRecords},
        {kTitle, Qt::Key_Return, kShift, kDown, Action::AskToResetRecords},
        {kTitle, Qt::Key_Return, kNone, kRepeat, Action::None},
        {kTitle, Qt::Key_Enter, kPad, kRepeat, Action::None},
        {kRoundEnd, Qt::Key_Return, kNone, kDown, Action::None},
        {kRound, Qt::Key_Enter, kPad, kDown, Action::None},
        {kBestShown, Qt::Key_Return, kNone, kDown, Action::None},
        {kTitle, Qt::Key_R, kNone, kDown, Action::WatchBestRound},
        {kTitle, Qt::Key_R, kNone, kRepeat, Action::None},
        {kRoundEnd, Qt::Key_R, kNone, kDown, Action::None},
        {kBestShown, Qt::Key_R, kNone, kDown, Action::None},
        // START's own keys are START's: the window takes nothing of them.
        {kRound, Qt::Key_Space, kNone, kDown, Action::None},
        {kTitle, Qt::Key_Space, kNone, kDown, Action::None},
        // Keys of no row.
        {kTitle, Qt::Key_A, kNone, kDown, Action::None},
        {kRound, Qt::Key_Tab, kNone, kDown, Action::None},
        {kRound, Qt::Key_Left, kNone, kDown, Action::None},
    };
    for (const Case& c : cases)
        EXPECT_EQ(On(c.state, c.key, c.mods, c.stroke), c.expected)
            << c.state.name << ", key 0x" << std::hex << c.key << " mods 0x" << c.mods.toInt()
            << ", " << StrokeName(c.stroke);
}

// While the reset's question is asked, the keys that reach the window before its box
// has the keyboard ask nothing again, nor do anything else.
TEST_F(Keys, NothingActsWhileTheQuestionIsAsked) {
    WindowKeys keys;
    keys.Asking(true);
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_M, Qt::Key_Z, Qt::Key_F11}) {
        const QKeyEvent e(QEvent::KeyPress, key, Qt::NoModifier);
        EXPECT_EQ(keys.OnKey(e, kDown, {}), Action::None) << std::hex << key;
    }
    keys.Asking(false);
    const QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    EXPECT_EQ(keys.OnKey(enter, kDown, {}), Action::AskToResetRecords);
}

TEST_F(Keys, APlayKeyIsItsButtonOnTheField) {
    const struct {
        Qt::Key key;
        MouseButton button;
    } cases[] = {{Qt::Key_Z, MouseButton::Left},
                 {Qt::Key_Down, MouseButton::Left},
                 {Qt::Key_X, MouseButton::Right},
                 {Qt::Key_Up, MouseButton::Right}};
    for (const auto& c : cases) {
        const QKeyEvent e(QEvent::KeyPress, c.key, Qt::ControlModifier);
        EXPECT_EQ(WindowKeys::PlayButtonOf(e), c.button) << std::hex << c.key;
    }
}
