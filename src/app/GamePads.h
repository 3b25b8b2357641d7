#pragma once
// The gamepads, through SDL's game-controller subsystem alone (no video, the process's
// signals left as they are). Pads come and go while the game runs, each known by SDL's
// instance id, never by its place in SDL's list, which shifts as pads leave. The first
// pad that presses a button is the player's; the others are heard again only once it is
// gone. Nothing is read between calls of Read(): the window calls it on the game's own
// timer turns.
//
// Mappings: SDL's own database, SDL_GAMECONTROLLERCONFIG, and a gamecontrollerdb.txt the
// player puts in the game's config folder. A pad SDL cannot map plays on its raw buttons 0
// and 1 (the South and East positions), with a notice.

#include "app/PadButton.h"
#include "base/Assets.h"

#include <cstdio>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace dorobera {

struct PadEvent {
    enum class Kind {
        Pressed,
        LetGo,
        PlayerPadGone, // the player's pad was unplugged; its held buttons were let go first
    };
    Kind kind;
    PadButton button = PadButton::South;
    bool operator==(const PadEvent&) const = default;
};

// A pulse of the player's pad's motors.
enum class PadPulse { Short, Long };
// The pulse that comes with a cue, if any: a short one for each car pierced beyond the
// first, a long one for the gas. Rumble is only felt: it is never recorded.
std::optional<PadPulse> PulseFor(const SoundCue& cue);

class GamePads {
  public:
    // Starts the subsystem and takes every pad already plugged in. `mappingsFile` may be
    // missing; one that cannot be read or holds no mapping is passed over with a notice.
    // Notices (one line each, in the player's language) go to `notices`. Nothing when
    // the subsystem does not start; that is said too.
    static std::unique_ptr<GamePads> Start(const std::string& mappingsFile, std::FILE* notices);
    ~GamePads();
    GamePads(const GamePads&) = delete;
    GamePads& operator=(const GamePads&) = delete;

    // What happened on the pads since the last call: the player's buttons pressed and let
    // go, triggers past their dead zone counted as buttons, pads plugged in or pulled out.
    std::vector<PadEvent> Read();
    // Whether any pad is plugged in: then the window keeps reading.
    bool AnyPad() const { return !pads_.empty(); }
    // Shakes the player's pad, where it has motors; nothing when there is no player yet.
    void Rumble(PadPulse pulse);

  private:
    struct Pad {
        void* controller = nullptr; // SDL_GameController*, or
        void* joystick = nullptr;   // SDL_Joystick* for a pad SDL cannot map
        std::set<PadButton> held;
    };
    explicit GamePads(std::FILE* notices) : notices_(notices) {}
    void Take(int deviceIndex);
    void Drop(int instance, std::vector<PadEvent>& out);
    void Button(int instance, std::optional<PadButton> button, bool down,
                std::vector<PadEvent>& out);
    void Trigger(int instance, PadButton trigger, int value, std::vector<PadEvent>& out);

    std::FILE* notices_;
    std::map<int, Pad> pads_; // by instance id
    std::optional<int> player_;
};

} // namespace dorobera
