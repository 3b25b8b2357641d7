#pragma once
// Every key the game answers, and when: one table, read by the window's keys, --help and
// (through their checks) the manual pages and the README. Each row is an action with a
// name that stays the same from version to version, for a settings file to bind keys by.
//
// The window holds the keyboard until the mouse first goes down on START; from then on
// START holds it for the rest of the run, and START's own keys (Enter, Space) press it.
// The game's keys reach the game whoever holds the keyboard, except where the row's
// `when` says otherwise.
//
//   A key acts as it goes down, once however long it is held, until it is let go of and
//   pressed again (KeyRepeats tells a held key's repeats from a press). The play keys,
//   the rows with a field button, are that button instead: held, it is held; let go, it
//   is let go; their repeats only say that the key is still down.
//   A chord names the modifiers it needs; other modifiers held with it are let be (Ctrl+Z
//   is Z). Of the rows whose chords take a key, those that need the most modifiers decide
//   (Alt+Enter is full screen, never the reset); the first of them whose `when` holds
//   answers, and when none holds the key does nothing.
//   While a replay runs the play keys and the title's keys do nothing; START ends it.
//   Once it has come to its round-end screen, the title's keys work again. While a replay
//   is shown, at its end too, its own keys (pause, step, speed, seek) come before any other
//   row: Space pauses it rather than pressing START.
//   While a box is open: the box's own keys; a key held down since before it opened
//   answers nothing (see QuestionBox.h).
//   Tab, Shift+Tab and the arrows never move the focus away from START once it holds it.

#include "app/PadButton.h"
#include "base/MouseButton.h"

#include <QString>
#include <QtCore/qnamespace.h>

#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace dorobera {

enum class KeyAction {
    Charge,     // the left button held on the field; let go, the dropping falls
    Gas,        // the right button: the round's gas
    Pause,      // pause the round, and resume it (a click on the field resumes it too,
                // and does nothing else)
    Mute,       // mute every channel, or unmute them
    ZoomIn,     // draw the window a whole factor larger
    ZoomOut,    // ... or smaller
    FullScreen, // full screen, or back to the window
    Hall,       // open the hall of fame
    Controls,   // open the Controls window, where the player rebinds the keys and buttons
    Reset,      // ask whether to reset the records (its repeats ask nothing more)
    WatchBest,  // show the best round kept, dat/best.rep
    Daily,      // begin the day's daily round
    // The replay shown: pause it, step it, halve or double its speed, go back or on by
    // five seconds, to its START or to its round-end screen.
    ReplayPause,
    ReplayStep,
    ReplaySlower,
    ReplayFaster,
    ReplayBack,
    ReplayForward,
    ReplayToStart,
    ReplayToEnd,
    PressStart, // START answers these itself, as a button does
};

// When a row's keys work.
enum class KeyWhen {
    Always,
    FieldTakesMouse, // whenever the field takes the mouse: not while a replay is shown
    DuringRound,
    TitleOrRoundEnd, // on the title or after a round, while no replay runs
    WindowHoldsKeys, // the window holds the keyboard (before START has been clicked) and
                     // no replay runs: the title, in practice
    StartHoldsKeys,  // START holds the keyboard
    ReplayShown,     // a replay is shown, running, paused or at its end
};

// Where the game stands when a key comes.
struct KeySituation {
    bool roundRunning = false;
    bool replayRunning = false;
    bool startHoldsKeys = false;
    bool replayShown = false;
};

// A key and the modifiers it needs.
struct KeyChord {
    Qt::Key key;
    Qt::KeyboardModifiers modifiers = {};
    bool operator==(const KeyChord&) const = default;
};

struct KeyBinding {
    KeyAction action;
    const char* name; // stable: a settings file names the action by it
    std::vector<KeyChord> keys;
    KeyWhen when;
    // The field's button a play key stands for; such a key acts as it goes down, as the
    // keyboard repeats it and as it is let go of. Every other key acts as it goes down.
    std::optional<MouseButton> fieldButton;
    const char* help;                 // a message template (base/Message.h), in English
    std::vector<PadButton> pads = {}; // the gamepad's buttons that do the same
};

// The game's own keys, in the order --help lists them.
const std::vector<KeyBinding>& DefaultKeyBindings();

// The action named `name` in a table, if any.
const KeyBinding* BindingNamed(std::span<const KeyBinding> table, std::string_view name);

// Whether a row's keys work in `situation`.
bool Holds(KeyWhen when, KeySituation situation);
// Whether a row's pad buttons work in `situation`. A pad holds no keyboard, so the rows
// that go by who holds it go by the screen: START's row on the title, after a round and
// during a replay (Start presses START wherever no round runs); the title's own rows
// (reset, watch-best) on the title and the round-end screen, while no replay runs.
bool PadHolds(KeyWhen when, KeySituation situation);

// The row that answers the pad's `button` in `situation`, or none.
const KeyBinding* PadBindingFor(std::span<const KeyBinding> table, PadButton button,
                                KeySituation situation);

// The row that answers `key` held with `modifiers` in `situation`, or none.
const KeyBinding* BindingFor(std::span<const KeyBinding> table, int key,
                             Qt::KeyboardModifiers modifiers, KeySituation situation);

// The row of the play key `key`, whatever the situation, or none.
const KeyBinding* PlayBindingFor(std::span<const KeyBinding> table, int key);

// A chord as the player reads it: "Ctrl+Plus", "Alt+Enter", "Esc". Return and the keypad's
// Enter are both "Enter".
QString KeyText(KeyChord chord);
// A row's keys, each written once: "F11, Alt+Enter".
QString KeysText(const KeyBinding& binding);
// A row's pad buttons by their shown names: "B / Circle, Right trigger".
QString PadsText(const KeyBinding& binding);
// The keys section of --help: a row a line, its keys, then when and what, translated.
QString KeysHelp(std::span<const KeyBinding> table);
// The pad's section of --help, the same way: the rows that have pad buttons.
QString PadsHelp(std::span<const KeyBinding> table);

} // namespace dorobera
