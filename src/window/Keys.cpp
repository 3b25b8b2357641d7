#include "window/Keys.h"

#include "app/Bindings.h"

#include <QKeyEvent>
#include <QPushButton>

#include <algorithm>

namespace dorobera {

namespace {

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
    case KeyAction::Reset:
        return Action::AskToResetRecords;
    case KeyAction::WatchBest:
        return Action::WatchBestRound;
    case KeyAction::Daily:
        return Action::StartDailyRound;
    case KeyAction::PressStart: // START takes its own keys as a button does
        return Action::None;
    }
    return Action::None;
}

} // namespace

MouseButton WindowKeys::PlayButtonOf(const QKeyEvent& key) {
    const KeyBinding* binding = PlayBindingFor(DefaultKeyBindings(), key.key());
    return binding ? *binding->fieldButton : MouseButton::Left;
}

WindowKeys::Action WindowKeys::OnKey(const QKeyEvent& key, Stroke stroke,
                                     Situation situation) const {
    if (asking_) return Action::None;
    const KeyBinding* binding = BindingFor(DefaultKeyBindings(), key.key(), key.modifiers(),
                                           {.roundRunning = situation.roundRunning,
                                            .replayRunning = situation.replayRunning,
                                            .startHoldsKeys = startHoldsKeys_});
    if (!binding) return Action::None;
    // Every key but the play keys acts as it goes down, once however long it is held.
    if (!binding->fieldButton && stroke != Stroke::Pressed) return Action::None;
    return ActionOf(binding->action);
}

WindowKeys::Action WindowKeys::OnPad(PadButton button, bool pressed, Situation situation) const {
    if (asking_) return Action::None;
    const KeyBinding* binding = PadBindingFor(
        DefaultKeyBindings(), button,
        {.roundRunning = situation.roundRunning, .replayRunning = situation.replayRunning});
    if (!binding) return Action::None;
    if (!binding->fieldButton && !pressed) return Action::None;
    if (binding->action == KeyAction::PressStart) return Action::PressStart;
    return ActionOf(binding->action);
}

MouseButton WindowKeys::PlayButtonOf(PadButton button) {
    for (const KeyBinding& binding : DefaultKeyBindings())
        if (binding.fieldButton && std::ranges::find(binding.pads, button) != binding.pads.end())
            return *binding.fieldButton;
    return MouseButton::Left;
}

// Clicks on the field would otherwise hand the focus back to the window, the only other
// widget that takes it.
void WindowKeys::StartPressed(QWidget& window, QPushButton& start) {
    if (startHoldsKeys_) return;
    startHoldsKeys_ = true;
    window.setFocusPolicy(Qt::NoFocus);
    start.setFocus(Qt::OtherFocusReason);
}

} // namespace dorobera
