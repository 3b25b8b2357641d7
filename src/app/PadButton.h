#pragma once
// The buttons of a gamepad as the game knows them: the positions of SDL's game-controller
// layout (South is A on an Xbox pad, Cross on a PlayStation one), the two triggers
// counted as buttons once pressed past their dead zone. Each has the name SDL gives it,
// which a settings file binds it by, and the name the player reads.

#include <optional>
#include <string_view>

namespace dorobera {

enum class PadButton {
    South,
    East,
    West,
    North,
    Back,
    Guide,
    Start,
    LeftStick,
    RightStick,
    LeftShoulder,
    RightShoulder,
    DPadUp,
    DPadDown,
    DPadLeft,
    DPadRight,
    LeftTrigger,
    RightTrigger,
};

struct PadButtonName {
    PadButton button;
    std::string_view sdl;   // SDL's name for it: the settings file's
    std::string_view shown; // what the Controls window and --help show
};

inline constexpr PadButtonName kPadButtonNames[] = {
    {PadButton::South, "a", "A / Cross"},
    {PadButton::East, "b", "B / Circle"},
    {PadButton::West, "x", "X / Square"},
    {PadButton::North, "y", "Y / Triangle"},
    {PadButton::Back, "back", "Back / Select"},
    {PadButton::Guide, "guide", "Guide"},
    {PadButton::Start, "start", "Start"},
    {PadButton::LeftStick, "leftstick", "Left stick"},
    {PadButton::RightStick, "rightstick", "Right stick"},
    {PadButton::LeftShoulder, "leftshoulder", "Left shoulder"},
    {PadButton::RightShoulder, "rightshoulder", "Right shoulder"},
    {PadButton::DPadUp, "dpup", "D-pad up"},
    {PadButton::DPadDown, "dpdown", "D-pad down"},
    {PadButton::DPadLeft, "dpleft", "D-pad left"},
    {PadButton::DPadRight, "dpright", "D-pad right"},
    {PadButton::LeftTrigger, "lefttrigger", "Left trigger"},
    {PadButton::RightTrigger, "righttrigger", "Right trigger"},
};

// A trigger counts as pressed from this far of its travel (0..32767) and as let go below
// the lower mark, so a trigger resting near the line does not flicker. Applied where the
// pad is read, before anything reaches the session or a replay.
inline constexpr int kTriggerPressedAt = 12000;
inline constexpr int kTriggerLetGoAt = 8000;

constexpr std::string_view SdlName(PadButton button) {
    for (const PadButtonName& n : kPadButtonNames)
        if (n.button == button) return n.sdl;
    return {};
}

constexpr std::string_view ShownName(PadButton button) {
    for (const PadButtonName& n : kPadButtonNames)
        if (n.button == button) return n.shown;
    return {};
}

constexpr std::optional<PadButton> PadButtonNamed(std::string_view sdl) {
    for (const PadButtonName& n : kPadButtonNames)
        if (n.sdl == sdl) return n.button;
    return std::nullopt;
}

} // namespace dorobera
