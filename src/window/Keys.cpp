/*
 * Turns key strokes and pad buttons into actions for the window to carry out, and carries out none
 * itself. OnKey and OnPad look the input up in the current bindings, with the situation deciding
 * which of them apply, and ActionOf translates the binding found. A play key yields just
 * PlayButton; which mouse button it stands for is found separately by PlayButtonOf. While asking_
 * is set both answer None, and once StartPressed has run, key lookups are told that START holds
 * the keys.
 */
#include "window/Keys.h"

#include "app/Controls.h"

#include <QKeyEvent>
#include <QPushButton>

#include <algorithm>

namespace dorobera {

namespace {

// Charge and Gas fall together into PlayButton, so the difference between them is lost here and
// has to be had from PlayButtonOf. A new KeyAction needs a case of its own, or it ends in None and
// its key does nothing.
WindowKeys::Action ActionOf(KeyAction action) {
    using Action = WindowKeys::Action;
    switch (action) {
    case KeyAction::Charge:
    case KeyAction::Gas:
        return Action::PlayButton;
    case KeyAction::Pause:
        return Action::TogglePause;
    case KeyAction::Mute:
        return Action::ToggleMute;
    case KeyAction::ZoomIn:
        return Action::ZoomIn;
    case KeyAction::ZoomOut:
        return Action::ZoomOut;
    case KeyAction::FullScreen:
        return Action::ToggleFullScreen;
    case KeyAction::Hall:
        return Action::ShowHallOfFame;
    case KeyAction::Controls:
        return Action::ShowControls;
    case KeyAction::Reset:
        return Action::AskToResetRecords;
    case KeyAction::WatchBest:
        return Action::WatchBestRound;
    case KeyAction::Daily:
        return Action::StartDailyRound;
    case KeyAction::ReplayPause:
        return Action::ReplayPause;
    case KeyAction::ReplayStep:
        return Action::ReplayStep;
    case KeyAction::ReplaySlower:
        return Action::ReplaySlower;
    case KeyAction::ReplayFaster:
        return Action::ReplayFaster;
    case KeyAction::ReplayBack:
        return Action::ReplayBack;
    case KeyAction::ReplayForward:
        return Action::ReplayForward;
    case KeyAction::ReplayToStart:
        return Action::ReplayToStart;
    case KeyAction::ReplayToEnd:
        return Action::ReplayToEnd;
    case KeyAction::PressStart: // START takes its own keys as a button does
        return Action::None;
    }
    return Action::None;
}

} // namespace

// Only the key counts, not its modifiers or the situation. The binding's fieldButton is read
// unchecked, so PlayBindingFor must return nothing but bindings that have one. A key without such
// a binding gives Left.
MouseButton WindowKeys::PlayButtonOf(const QKeyEvent& key, std::span<const KeyBinding> table) {
    const KeyBinding* binding = PlayBindingFor(table, key.key());
    return binding ? *binding->fieldButton : MouseButton::Left;
}

// Fetched anew for every lookup rather than kept, and the default bindings serve while there is no
// controls_.
std::span<const KeyBinding> WindowKeys::Table() const {
    if (controls_) return controls_->Table();
    return DefaultKeyBindings();
}

// A play key gives PlayButton for every stroke, let-go included, so the caller must look at the
// stroke itself to know whether the button goes down or up.
WindowKeys::Action WindowKeys::OnKey(const QKeyEvent& key, Stroke stroke,
                                     Situation situation) const {
    if (asking_) return Action::None;
    const KeyBinding* binding = BindingFor(Table(), key.key(), key.modifiers(),
                                           {.roundRunning = situation.roundRunning,
                                            .replayRunning = situation.replayRunning,
                                            .startHoldsKeys = startHoldsKeys_,
                                            .replayShown = situation.replayShown});
    if (!binding) return Action::None;
    // Every key but the play keys acts as it goes down, once however long it is held.
    if (!binding->fieldButton && stroke != Stroke::Pressed) return Action::None;
    return ActionOf(binding->action);
}

WindowKeys::Action WindowKeys::OnPad(PadButton button, bool pressed, Situation situation) const {
    if (asking_) return Action::None;
    // startHoldsKeys is not passed and keeps its default: the focus that START holds concerns the
    // keyboard, not the pad.
    const KeyBinding* binding = PadBindingFor(Table(), button,
                                              {.roundRunning = situation.roundRunning,
                                               .replayRunning = situation.replayRunning,
                                               .replayShown = situation.replayShown});
    if (!binding) return Action::None;
    // As with the keys, a let-go matters only to the play buttons; any other button acts once,
    // when it goes down.
    if (!binding->fieldButton && !pressed) return Action::None;
    // This has to come before ActionOf, which answers None for PressStart. A focused START button
    // takes its keys by itself, but a pad button is no key event and would never reach it.
    if (binding->action == KeyAction::PressStart) return Action::PressStart;
    return ActionOf(binding->action);
}

// Bindings without a field button are passed over even if they list this pad button. Of several
// that fit, the first in the table's order wins, and with none the answer is Left.
MouseButton WindowKeys::PlayButtonOf(PadButton button, std::span<const KeyBinding> table) {
    for (const KeyBinding& binding : table)
        if (binding.fieldButton && std::ranges::find(binding.pads, button) != binding.pads.end())
            return *binding.fieldButton;
    return MouseButton::Left;
}

// Clicks on the field would otherwise hand the focus back to the window, the only other
// widget that takes it.
void WindowKeys::StartPressed(QWidget& window, QPushButton& start) {
    // Only the first call changes anything, so a later one does not pull the focus back to START.
    if (startHoldsKeys_) return;
    startHoldsKeys_ = true;
    window.setFocusPolicy(Qt::NoFocus);
    start.setFocus(Qt::OtherFocusReason);
}

} // namespace dorobera
