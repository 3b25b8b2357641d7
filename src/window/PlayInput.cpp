#include "window/PlayInput.h"

#include "play/Session.h"

#include <QKeyEvent>
#include <QTimer>

#include <utility>

namespace dorobera {

PlayInput::PlayInput(Session& session, QObject& owner, Guard guarded,
                     std::function<bool()> gameTimerAwake)
    : session_(session), owner_(owner), guarded_(std::move(guarded)),
      gameTimerAwake_(std::move(gameTimerAwake)) {}

WindowKeys::Action PlayInput::OnKey(const QKeyEvent& key, bool pressed,
                                    WindowKeys::Situation situation, bool replayShown) {
    using Stroke = WindowKeys::Stroke;
    const Stroke stroke = !pressed                 ? Stroke::LetGo
                          : repeats_.Repeated(key) ? Stroke::Repeated
                                                   : Stroke::Pressed;
    const WindowKeys::Action action = keys_.OnKey(key, stroke, situation);
    if (action == WindowKeys::Action::None) return action;
    if (action != WindowKeys::Action::PlayButton)
        Settle();
    else if (!replayShown) // the replay's own input plays
        PlayKey(key, stroke);
    return action;
}

// A play key is its button on the field: held, it holds the button; let go, it lets go.
// A let-go may be the first half of the keyboard's repeat, whose press is queued right
// behind it; it reaches the game once something else happens first: the next event of
// the game timer, before its tick, or any other input. So the key lets go in the very
// tick a mouse button let go of at that moment would, and the round records it there.
void PlayInput::PlayKey(const QKeyEvent& key, WindowKeys::Stroke stroke) {
    PlayKeyHold& hold = playKeys_[key.key()];
    hold.button = WindowKeys::PlayButtonOf(key, keys_.Table());
    switch (stroke) {
    case WindowKeys::Stroke::Repeated:
        hold.letGoPending = false; // the let-go before it was the repeat's
        return;
    case WindowKeys::Stroke::Pressed:
        Settle();
        if (hold.down) return;
        hold.down = true;
        return Take(hold.button);
    case WindowKeys::Stroke::LetGo:
        if (!hold.down || key.isAutoRepeat()) return;
        hold.letGoPending = true;
        // With the game timer asleep (a paused round, the title) nothing else may come.
        if (!gameTimerAwake_()) QTimer::singleShot(0, &owner_, [this] { Settle(); });
        return;
    }
}

void PlayInput::Settle() {
    for (auto& [key, hold] : playKeys_) {
        if (!std::exchange(hold.letGoPending, false)) continue;
        hold.down = false;
        LetGo(hold.button);
    }
}

WindowKeys::Action PlayInput::OnPad(PadButton button, bool pressed, WindowKeys::Situation situation,
                                    bool replayShown) {
    Settle();
    // A play button let go of is let go of whatever the game is doing by now.
    if (const auto held = padHolds_.find(button); !pressed && held != padHolds_.end()) {
        const MouseButton field = held->second;
        padHolds_.erase(held);
        LetGo(field);
        return WindowKeys::Action::PlayButton;
    }
    const WindowKeys::Action action = keys_.OnPad(button, pressed, situation);
    if (action == WindowKeys::Action::PlayButton && pressed && !replayShown &&
        !padHolds_.contains(button)) {
        const MouseButton field = WindowKeys::PlayButtonOf(button, keys_.Table());
        padHolds_.emplace(button, field);
        Take(field);
    }
    return action;
}

void PlayInput::Take(MouseButton button) {
    if (holders_[std::size_t(button)]++ == 0) guarded_([&] { session_.Press(button); });
}

// A let-go that nothing held (the mouse let go of on the field after a press elsewhere)
// reaches the game as it always has.
void PlayInput::LetGo(MouseButton button) {
    int& holders = holders_[std::size_t(button)];
    if (holders > 0 && --holders > 0) return;
    guarded_([&] { session_.Release(button); });
}

// A click on a paused field resumes the round and does nothing else.
bool PlayInput::OnField(MouseButton button, bool pressed) {
    Settle();
    bool& swallow = swallowRelease_[std::size_t(button)];
    if (pressed && session_.Paused()) {
        swallow = true;
        return true;
    }
    if (!pressed && std::exchange(swallow, false)) return false;
    pressed ? Take(button) : LetGo(button);
    return false;
}

} // namespace dorobera
