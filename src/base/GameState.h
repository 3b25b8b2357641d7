#pragma once
// The one game-state instance. Every routine of the game reads and writes these
// fields in place; nothing is compacted, and a pool slot is free while its Age is 0.

#include "base/Assets.h"
#include "base/GameRules.h"

#include <array>
#include <cstdint>
#include <string>

namespace dorobera {

// The record kept in dat/my.dat (plus the per-round fields that share it).
// Texts are raw bytes as stored in the save file; they are never decoded.
struct tmy {
    std::string Spare0;
    std::int32_t MaxPierce = 0;
    std::int32_t Gas = 0;
    std::int32_t Combo = 0;
    std::int32_t MaxCombo = 0;
    std::int32_t PlayCount = 0;
    std::int32_t HiScore = 0;
    std::int32_t Score = 0;
    std::int32_t Charge = 0;
    std::int32_t SpareInt1 = 0, SpareInt2 = 0, SpareInt3 = 0, SpareInt4 = 0;
    std::string SpareText1, SpareText2, SpareText3;
    std::array<std::uint8_t, 513> SpareBytes{};
};

// Cars and droppings share one record; the fields a pool does not use keep stale values.
struct TActor {
    std::int32_t Pierce = 0;
    std::int32_t Points = 0;
    std::int32_t Hits = 0;
    std::int32_t X = 0;
    std::int32_t Y = 0;
    std::int32_t DX = 0;
    std::int32_t DY = 0;
    std::int32_t Radius = 0;
    std::int32_t Age = 0;
    std::int32_t Sprite = 0;
};

constexpr int kPoolSize = 100;
constexpr int kEffectSlots = 256;
constexpr int kEffectRing = 50; // AddEffect only ever uses slots 0..49
constexpr int kSpriteCount = 20;

using ActorPool = std::array<TActor, kPoolSize>;

// What one round did, for the player's history: counted from START on and read at the
// round's end. Nothing in the round reads it back.
struct RoundTally {
    std::int32_t drops = 0;      // droppings released
    std::int32_t cars = 0;       // cars destroyed
    std::int32_t gas = 0;        // gas spent
    std::int32_t bestCombo = 0;  // the round's own best combo
    std::int32_t bestPierce = 0; // the round's own best pierce chain
    bool operator==(const RoundTally&) const = default;
};

struct GameState {
    tmy my;
    RoundTally Tally;

    ActorPool Cars{};
    ActorPool Drops{};
    std::int32_t CarCursor = 0;
    std::int32_t DropCursor = 0;

    // Round control
    bool Stopped = false; // no round runs: start-up, the title or a round-end screen
    std::int32_t ChargeState = 0;
    std::int32_t SlowTimer = 0;
    std::int32_t ComboTimer = 0;
    std::int32_t Seconds = 0;
    std::int32_t FrameCount = 0;
    std::int32_t FpsCount = 0;
    double NextTickAt = 0; // wall-clock instants, in days
    double NextFpsAt = 0;
    double NextSecondAt = 0;

    // Effect table
    std::array<std::string, kEffectSlots> EffText{};
    std::array<std::int32_t, kEffectSlots> EffAge{};
    std::array<std::int32_t, kEffectSlots> EffX{};
    std::array<std::int32_t, kEffectSlots> EffY{};
    std::array<std::int32_t, kEffectSlots> EffKind{};
    std::int32_t EffCursor = 0;
};

// Charge machine states.
enum ChargeStates : std::int32_t { kIdle = 0, kCharging = 1, kReleased = 2, kCooling = 3 };

// Effect kinds.
enum EffectKind : std::int32_t {
    kShout = 1,
    kStrain = 2,
    kPierceBurst = 3,
    kPoints = 4,
    kPierceCaption = 5,
    kHitSplash = 6,
    kGasCloud = 7,
};

} // namespace dorobera
