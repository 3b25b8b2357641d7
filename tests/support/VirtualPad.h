#pragma once
// A gamepad that is not there: SDL's virtual joystick, plugged in for the test's lifetime
// (or until Unplug), its buttons and triggers set as a player's hands would. It lays out
// its buttons and axes as SDL's game controller does, so SDL maps it as a game
// controller; `mapped` false makes a plain joystick with two buttons that SDL cannot
// map. The joystick subsystem is started for it and stopped after it.

#include "app/PadButton.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <atomic>
#include <string>

namespace dorobera::test {

class VirtualPad {
  public:
    explicit VirtualPad(bool mapped = true, const char* name = "Test pad") {
        SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
        EXPECT_EQ(SDL_InitSubSystem(SDL_INIT_JOYSTICK), 0) << SDL_GetError();
        SDL_VirtualJoystickDesc d{};
        d.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        d.type = mapped ? SDL_JOYSTICK_TYPE_GAMECONTROLLER : SDL_JOYSTICK_TYPE_UNKNOWN;
        d.naxes = mapped ? SDL_CONTROLLER_AXIS_MAX : 0;
        d.nbuttons = mapped ? SDL_CONTROLLER_BUTTON_MAX : 2;
        d.name = name;
        d.userdata = this;
        d.Rumble = [](void* self, Uint16, Uint16) {
            ++static_cast<VirtualPad*>(self)->rumbles;
            return 0;
        };
        index_ = SDL_JoystickAttachVirtualEx(&d);
        EXPECT_GE(index_, 0) << SDL_GetError();
        joystick_ = SDL_JoystickOpen(index_);
        EXPECT_NE(joystick_, nullptr) << SDL_GetError();
        instance_ = SDL_JoystickInstanceID(joystick_);
        // A real trigger at rest reads its lowest; a virtual axis starts in the middle.
        if (mapped) {
            Trigger(PadButton::LeftTrigger, 0);
            Trigger(PadButton::RightTrigger, 0);
        }
    }
    ~VirtualPad() {
        Unplug();
        SDL_QuitSubSystem(SDL_INIT_JOYSTICK);
    }
    VirtualPad(const VirtualPad&) = delete;
    VirtualPad& operator=(const VirtualPad&) = delete;

    // A mapped pad's button, by the game's name for it.
    void Set(PadButton button, bool down) {
        const std::string name(SdlName(button));
        const SDL_GameControllerButton b = SDL_GameControllerGetButtonFromString(name.c_str());
        SetRaw(int(b), down);
    }
    // A button by its number, as a pad SDL cannot map has them.
    void SetRaw(int button, bool down) {
        SDL_JoystickSetVirtualButton(joystick_, button, down ? 1 : 0);
    }
    // A trigger pressed to `travel` of 0..32767.
    void Trigger(PadButton trigger, int travel) {
        const int axis = trigger == PadButton::LeftTrigger ? SDL_CONTROLLER_AXIS_TRIGGERLEFT
                                                           : SDL_CONTROLLER_AXIS_TRIGGERRIGHT;
        // SDL reads a trigger's whole axis, -32768..32767, as 0..32767, rounding down.
        SDL_JoystickSetVirtualAxis(joystick_, axis, Sint16(travel * 2 - 32767));
    }
    void Unplug() {
        if (!joystick_) return;
        SDL_JoystickClose(joystick_);
        SDL_JoystickDetachVirtual(DeviceIndexOf(instance_));
        joystick_ = nullptr;
    }

    std::atomic<int> rumbles = 0;

  private:
    static int DeviceIndexOf(SDL_JoystickID id) {
        for (int i = 0; i < SDL_NumJoysticks(); ++i)
            if (SDL_JoystickGetDeviceInstanceID(i) == id) return i;
        return -1;
    }

    int index_ = -1;
    SDL_Joystick* joystick_ = nullptr;
    SDL_JoystickID instance_ = -1;
};

} // namespace dorobera::test
