/*
 * Turns SDL's joystick and controller events into PadEvents from one pad, the player's. Start sets
 * SDL up; each Read then drains the queue, with Take and Drop opening and closing devices and
 * Button passing on only real changes of state. Pads are kept by SDL's instance id. The first pad
 * to press a button becomes player_, and until it is unplugged it alone gives button events and
 * rumbles. Its held set lets Drop release whatever was still down.
 */
#include "app/GamePads.h"

#include "app/Translations.h"
#include "base/FileBytes.h"
#include "base/IoError.h"
#include "base/Message.h"

#include <SDL.h>

#include <cerrno>

namespace dorobera {

namespace {

// A mappings file is text of a few hundred kB (SDL's community database is some 400 kB).
constexpr std::size_t kMostMappingsBytes = 4 * 1024 * 1024;

// The motors' strength (0..65535) and time of each pulse: a tick's knock for a car
// pierced, a longer rumble for the gas.
struct Pulse {
    Uint16 low, high;
    Uint32 ms;
};
// The first figure drives the low-frequency motor, the second the high-frequency one. Here 0x6000
// is about 38% of full strength and 0x9000 about 56%, for 60 ms; the long pulse leans on the low
// motor instead, with 75% against 25%.
constexpr Pulse kShortPulse{0x6000, 0x9000, 60};
constexpr Pulse kLongPulse{0xC000, 0x4000, 350};

// A pad SDL cannot map plays on its first two buttons.
constexpr PadButton kRawButtons[] = {PadButton::South, PadButton::East};

void Say(std::FILE* to, const Message& what) {
    if (to) std::fprintf(to, "dorobera: %s\n", qPrintable(Translated(what)));
}

std::optional<PadButton> ButtonOf(Uint8 sdlButton) {
    // Goes by SDL's name for the button, so PadButton need not share SDL's numbering. A button SDL
    // has no name for gives none, which Button ignores.
    const char* name =
        SDL_GameControllerGetStringForButton(static_cast<SDL_GameControllerButton>(sdlButton));
    return name ? PadButtonNamed(name) : std::nullopt;
}

void AddMappings(const std::string& path, std::FILE* notices) {
    std::string bytes;
    try {
        bytes = ReadFileBytes(path, kMostMappingsBytes);
    } catch (const IoError& e) {
        // No file at that path is an ordinary case and passes without a word; any other failure to
        // read is told.
        if (e.kind() == IoError::Kind::System && (e.Code() == ENOENT || e.Code() == ENOTDIR))
            return;
        Say(notices,
            Message(QT_TRANSLATE_NOOP("Message", "the gamepad mappings are passed over: %1"),
                    e.message()));
        return;
    }
    // SDL reads straight from bytes without a copy, so bytes must live until the call below is
    // done. The size limit above keeps the cast to int in range. The argument 1 makes SDL close rw
    // itself, and a result of 0 only means that no mapping was added, which is no error.
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), int(bytes.size()));
    if (rw && SDL_GameControllerAddMappingsFromRW(rw, 1) >= 0) return;
    Say(notices,
        Message(QT_TRANSLATE_NOOP("Message", "the gamepad mappings in %1 are passed over: %2"),
                path, Message::Verbatim(SDL_GetError())));
}

} // namespace

std::optional<PadPulse> PulseFor(const SoundCue& cue) {
    const std::string_view file = cue.file;
    // Cues are told apart by their file; a cue that is neither the gas nor one of the three pierce
    // sounds gives no pulse.
    if (file == kGasCue.file) return PadPulse::Long;
    for (const SoundCue& pierce : {kPierce1Cue, kPierce2Cue, kPierce3Cue})
        if (file == pierce.file) return PadPulse::Short;
    return std::nullopt;
}

std::unique_ptr<GamePads> GamePads::Start(const std::string& mappingsFile, std::FILE* notices) {
    // Must be set before the subsystem starts, or SDL may put its own handlers on SIGINT and
    // SIGTERM.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
        Say(notices, Message(QT_TRANSLATE_NOOP("Message", "gamepads cannot be used: %1"),
                             Message::Verbatim(SDL_GetError())));
        return nullptr;
    }
    // The window pauses the round when it loses the focus; SDL has no window to ask.
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    // Done before the first Read, because Take asks SDL whether a device has a mapping at the
    // moment it opens it.
    AddMappings(mappingsFile, notices);
    std::unique_ptr<GamePads> pads(new GamePads(notices));
    // The pads already plugged in come as added devices on the first read.
    return pads;
}

GamePads::~GamePads() {
    // The devices are closed while the subsystem is still up; their handles are no good after it
    // quits.
    for (auto& [instance, pad] : pads_) {
        if (pad.controller)
            SDL_GameControllerClose(static_cast<SDL_GameController*>(pad.controller));
        if (pad.joystick) SDL_JoystickClose(static_cast<SDL_Joystick*>(pad.joystick));
    }
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

void GamePads::Take(int deviceIndex) {
    // A device index is good only for the moment, as it shifts when pads come and go, so the pad
    // is kept by its instance id. A negative id means the device is already gone, and one already
    // in pads_ is not opened twice.
    const SDL_JoystickID instance = SDL_JoystickGetDeviceInstanceID(deviceIndex);
    if (instance < 0 || pads_.contains(instance)) return;
    Pad pad;
    if (SDL_IsGameController(deviceIndex)) {
        pad.controller = SDL_GameControllerOpen(deviceIndex);
    } else {
        pad.joystick = SDL_JoystickOpen(deviceIndex);
        if (pad.joystick) {
            const char* name = SDL_JoystickName(static_cast<SDL_Joystick*>(pad.joystick));
            Say(notices_,
                Message(QT_TRANSLATE_NOOP("Message", "the gamepad \"%1\" has no known mapping: its "
                                                     "buttons 0 and 1 charge and spend the gas"),
                        Message::Verbatim(name ? name : "?")));
        }
    }
    // A pad that could not be opened is not kept, so each entry has exactly one of the two
    // handles; Read and Rumble rely on that.
    if (pad.controller || pad.joystick) pads_.emplace(instance, pad);
}

void GamePads::Drop(int instance, std::vector<PadEvent>& out) {
    const auto found = pads_.find(instance);
    if (found == pads_.end()) return;
    Pad& pad = found->second;
    const bool player = player_ == instance;
    // The releases go out before PlayerPadGone, so no button stays down for whoever follows the
    // events. With player_ empty, the next pad to press becomes the player's.
    if (player) {
        for (const PadButton held : pad.held)
            out.push_back({PadEvent::Kind::LetGo, held});
        out.push_back({PadEvent::Kind::PlayerPadGone});
        player_.reset();
    }
    if (pad.controller) SDL_GameControllerClose(static_cast<SDL_GameController*>(pad.controller));
    if (pad.joystick) SDL_JoystickClose(static_cast<SDL_Joystick*>(pad.joystick));
    pads_.erase(found);
}

void GamePads::Button(int instance, std::optional<PadButton> button, bool down,
                      std::vector<PadEvent>& out) {
    const auto found = pads_.find(instance);
    if (!button || found == pads_.end()) return;
    if (!player_) {
        if (!down) return; // a let-go of a button held before the pad was the player's
        player_ = instance;
    }
    // Returns before held is touched, so a pad that is not the player's has an empty held set.
    if (*player_ != instance) return;
    std::set<PadButton>& held = found->second.held;
    // A press already in held or a release not in it changes nothing and gives no event: two
    // presses of South in a row give one Pressed.
    if (down ? !held.insert(*button).second : held.erase(*button) == 0) return;
    out.push_back({down ? PadEvent::Kind::Pressed : PadEvent::Kind::LetGo, *button});
}

void GamePads::Trigger(int instance, PadButton trigger, int value, std::vector<PadEvent>& out) {
    const auto found = pads_.find(instance);
    if (found == pads_.end()) return;
    const bool held = found->second.held.contains(trigger);
    // Two thresholds keep a trigger resting near one of them from flickering: between
    // kTriggerLetGoAt and kTriggerPressedAt the state stays as it was.
    if (!held && value >= kTriggerPressedAt)
        Button(instance, trigger, true, out);
    else if (held && value < kTriggerLetGoAt)
        Button(instance, trigger, false, out);
}

std::vector<PadEvent> GamePads::Read() {
    std::vector<PadEvent> out;
    // SDL_PeepEvents does not gather input itself, so without this call the queue would have no
    // new pad events.
    SDL_PumpEvents();
    SDL_Event e;
    // The range takes in SDL's joystick and controller events. They come out in queue order, so a
    // pad is taken before its first press is looked up.
    while (SDL_PeepEvents(&e, 1, SDL_GETEVENT, SDL_JOYAXISMOTION, SDL_CONTROLLERSENSORUPDATE) ==
           1) {
        switch (e.type) {
        case SDL_JOYDEVICEADDED:
            // For an added device SDL gives a device index in which, but for a removed one the
            // instance id, hence the different parameters of Take and Drop.
            Take(e.jdevice.which);
            break;
        case SDL_JOYDEVICEREMOVED:
            Drop(e.jdevice.which, out);
            break;
        case SDL_JOYBUTTONDOWN:
        case SDL_JOYBUTTONUP: {
            // SDL reports a mapped pad's press both as a joystick and as a controller event;
            // taking the joystick one only from unmapped pads keeps it from being handled twice.
            const auto found = pads_.find(e.jbutton.which);
            if (found == pads_.end() || !found->second.joystick) break; // a mapped pad's own
            const std::optional<PadButton> button =
                e.jbutton.button < std::size(kRawButtons)
                    ? std::optional(kRawButtons[e.jbutton.button])
                    : std::nullopt;
            Button(e.jbutton.which, button, e.type == SDL_JOYBUTTONDOWN, out);
            break;
        }
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            Button(e.cbutton.which, ButtonOf(e.cbutton.button), e.type == SDL_CONTROLLERBUTTONDOWN,
                   out);
            break;
        case SDL_CONTROLLERAXISMOTION:
            if (e.caxis.axis == SDL_CONTROLLER_AXIS_TRIGGERLEFT)
                Trigger(e.caxis.which, PadButton::LeftTrigger, e.caxis.value, out);
            else if (e.caxis.axis == SDL_CONTROLLER_AXIS_TRIGGERRIGHT)
                Trigger(e.caxis.which, PadButton::RightTrigger, e.caxis.value, out);
            break;
        default:
            break;
        }
    }
    // Nothing else is read from SDL's queue (the sound's device events among them).
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    return out;
}

void GamePads::Rumble(PadPulse pulse) {
    if (!player_) return;
    const auto found = pads_.find(*player_);
    if (found == pads_.end()) return;
    const Pulse& p = pulse == PadPulse::Short ? kShortPulse : kLongPulse;
    // Take stores no pad without a handle, so a pad with no controller has a joystick. The result
    // is not looked at: a pad that cannot rumble just stays still.
    if (found->second.controller)
        SDL_GameControllerRumble(static_cast<SDL_GameController*>(found->second.controller), p.low,
                                 p.high, p.ms);
    else
        SDL_JoystickRumble(static_cast<SDL_Joystick*>(found->second.joystick), p.low, p.high, p.ms);
}

} // namespace dorobera
