#pragma once
// The window's side of the keys: which of the game's actions a key event stands for, as
// the bindings in effect (app/Controls.h) say, and who holds the keyboard.

#include "app/Bindings.h"
#include "app/PadButton.h"
#include "base/MouseButton.h"

#include <span>

class QKeyEvent;
class QPushButton;
class QWidget;

namespace dorobera {

class Controls;

class WindowKeys {
  public:
    enum class Action {
        None,
        AskToResetRecords,
        WatchBestRound,
        StartDailyRound,
        ShowHallOfFame,
        ShowControls,
        TogglePause,
        ToggleMute,
        ZoomIn,
        ZoomOut,
        ToggleFullScreen,
        PlayButton, // a button of the field held or let go: see PlayButtonOf
        PressStart, // a pad's Start where no round runs: START is pressed
        // The replay shown (see KeyAction).
        ReplayPause,
        ReplayStep,
        ReplaySlower,
        ReplayFaster,
        ReplayBack,
        ReplayForward,
        ReplayToStart,
        ReplayToEnd,
    };

    // What a key did: went down afresh, came again as the keyboard repeats a key held
    // down, or was let go of.
    enum class Stroke { Pressed, Repeated, LetGo };

    // Where the game stands when a key comes.
    struct Situation {
        bool roundRunning = false;
        bool replayRunning = false; // shown and not yet at its end
        bool replayShown = false;
    };

    // What a key pressed, repeated or let go of does.
    Action OnKey(const QKeyEvent& key, Stroke stroke, Situation situation) const;
    // What a pad's button pressed or let go of does: as a key, but a pad holds no
    // keyboard, so its rows go by the screen (PadHolds), and its Start presses START.
    Action OnPad(PadButton button, bool pressed, Situation situation) const;
    // The field's button a pad's play button stands for in `table`.
    static MouseButton PlayButtonOf(PadButton button, std::span<const KeyBinding> table);
    // The field's button a play key stands for in `table`.
    static MouseButton PlayButtonOf(const QKeyEvent& key,
                                    std::span<const KeyBinding> table = DefaultKeyBindings());

    // From now on the keys go by `controls`' table, as it changes; before, by the defaults.
    void UseControls(const Controls& controls) { controls_ = &controls; }
    // The table the keys go by, for the keyboard and the pad alike.
    std::span<const KeyBinding> Table() const;

    // The mouse went down on START: it takes the keyboard, and keeps it, from the window.
    void StartPressed(QWidget& window, QPushButton& start);
    // Whether Tab, Shift+Tab and the arrows may move the focus.
    bool FocusMayMove() const { return !startHoldsKeys_; }

    // A question asked by a key is open: the keys that reach the window before the box
    // has the focus ask nothing again.
    void Asking(bool asking) { asking_ = asking; }

  private:
    const Controls* controls_ = nullptr;
    bool startHoldsKeys_ = false;
    bool asking_ = false;
};

} // namespace dorobera
