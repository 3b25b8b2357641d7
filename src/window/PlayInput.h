#pragma once
// What the player holds, in one place: the field's buttons held by the mouse or by the
// play keys, the keyboard's repeats told from presses, and a click that resumed a paused
// round, whose let-go does no more. It tells the session each button pressed or let go of
// as the game must hear it; the session keeps only the round's own rule of a button let
// go of during a pause. Keys.h says which key does what.

#include "base/MouseButton.h"
#include "window/KeyRepeats.h"
#include "window/Keys.h"

#include <array>
#include <functional>
#include <map>

class QKeyEvent;
class QObject;

namespace dorobera {

class Session;

class PlayInput {
  public:
    using Guard = std::function<void(const std::function<void()>&)>;

    // Buttons go to `session`, each through `guarded`, which reports what it throws.
    // `gameTimerAwake` says whether the game timer's next event is on its way; a let-go
    // waits for it when it is, and otherwise for `owner`'s next turn of the event loop.
    PlayInput(Session& session, QObject& owner, Guard guarded,
              std::function<bool()> gameTimerAwake);

    // What a key pressed or let go of does where the game stands. The play keys are taken
    // here, unless `replayShown`; before any other action, a play key let go of before this
    // key came is let go of.
    WindowKeys::Action OnKey(const QKeyEvent& key, bool pressed, WindowKeys::Situation situation,
                             bool replayShown);
    // What a pad's button pressed or let go of does where the game stands. The play
    // buttons hold and let go of their field button here, unless `replayShown`; a pad
    // has no repeats, so its let-go reaches the game at once.
    WindowKeys::Action OnPad(PadButton button, bool pressed, WindowKeys::Situation situation,
                             bool replayShown);

    // Whether the press being delivered is the keyboard's repeat of a key held down.
    bool Repeated(const QKeyEvent& press) const { return repeats_.Repeated(press); }

    // A button of the mouse on the field. True when the press is to resume the paused
    // round and do nothing else: its let-go then does nothing either.
    bool OnField(MouseButton button, bool pressed);

    // Lets go of the play keys let go of since the last event.
    void Settle();

    WindowKeys& Keys() { return keys_; }

  private:
    void PlayKey(const QKeyEvent& key, WindowKeys::Stroke stroke);
    // A field button is held while the mouse, a play key or the pad holds it: the game
    // hears it pressed as the first takes it and let go of as the last lets go, so a
    // second hand on the same button neither starts the charge again nor drops early.
    void Take(MouseButton button);
    void LetGo(MouseButton button);

    Session& session_;
    QObject& owner_;
    Guard guarded_;
    std::function<bool()> gameTimerAwake_;
    WindowKeys keys_;
    KeyRepeats repeats_;
    // A play key held down, and a let-go that waits to be sure it is no key repeat.
    struct PlayKeyHold {
        MouseButton button = MouseButton::Left;
        bool down = false;
        bool letGoPending = false;
    };
    std::map<int, PlayKeyHold> playKeys_;
    std::map<PadButton, MouseButton> padHolds_; // the pad's play buttons held down
    std::array<bool, 3> swallowRelease_{};      // a click that resumed the round does no more
    std::array<int, 3> holders_{}; // of each field button: the mouse, the keys and the pad
};

} // namespace dorobera
