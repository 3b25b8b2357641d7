#pragma once
// Every key the game answers, and when. The window holds the keyboard until the mouse
// first goes down on START; from then on START holds it for the rest of the run, and
// START's own keys (Enter, Space) press it. The keys below reach the game whoever holds
// the keyboard, except where said.
//
//   Every key but the play keys acts as it goes down, once however long it is held, until
//   it is let go of and pressed again (KeyRepeats tells a held key's repeats from a press).
//   At any time:
//     M            mutes every channel, or unmutes them
//     Ctrl+Plus, Ctrl+=, Ctrl+Minus   draw the window a whole factor larger or smaller
//     F11, Alt+Enter                   full screen, or back to the window
//   Whenever the field takes the mouse (not while a replay is shown):
//     Z, Down      held: charges, as the left button held on the field; let go: drops
//     X, Up        spends the gas, as the right button
//   During a round:
//     P, Pause, Esc  pause the round, and resume it; a paused round also resumes at a
//                    click on the field, which does nothing else
//   On the title or after a round, while no replay runs (whoever holds the keyboard):
//     H            opens the hall of fame
//   On the title, while the window holds the keyboard and no replay runs:
//     Enter        asks whether to reset the records (its repeats ask nothing more)
//     R            shows the best round kept, dat/best.rep
//   While a replay runs:  the play keys and the title's keys do nothing; START ends it.
//     Once it has come to its round-end screen, the title's keys work again
//   While a box is open: the box's own keys; a key held down since before it opened
//     answers nothing (see QuestionBox.h)
//   Tab, Shift+Tab and the arrows never move the focus away from START once it holds it.

#include "base/MouseButton.h"

class QKeyEvent;
class QPushButton;
class QWidget;

namespace dorobera {

class WindowKeys {
  public:
    enum class Action {
        None,
        AskToResetRecords,
        WatchBestRound,
        ShowHallOfFame,
        TogglePause,
        ToggleMute,
        ZoomIn,
        ZoomOut,
        ToggleFullScreen,
        PlayButton, // a button of the field held or let go: see PlayButtonOf
    };

    // What a key did: went down afresh, came again as the keyboard repeats a key held
    // down, or was let go of.
    enum class Stroke { Pressed, Repeated, LetGo };

    // Where the game stands when a key comes.
    struct Situation {
        bool roundRunning = false;
        bool replayRunning = false;
    };

    // What a key pressed, repeated or let go of does.
    Action OnKey(const QKeyEvent& key, Stroke stroke, Situation situation) const;
    // The field's button a play key stands for.
    static MouseButton PlayButtonOf(const QKeyEvent& key);

    // The mouse went down on START: it takes the keyboard, and keeps it, from the window.
    void StartPressed(QWidget& window, QPushButton& start);
    // Whether Tab, Shift+Tab and the arrows may move the focus.
    bool FocusMayMove() const { return !startHoldsKeys_; }

    // A question asked by a key is open: the keys that reach the window before the box
    // has the focus ask nothing again.
    void Asking(bool asking) { asking_ = asking; }

  private:
    bool startHoldsKeys_ = false;
    bool asking_ = false;
};

} // namespace dorobera
