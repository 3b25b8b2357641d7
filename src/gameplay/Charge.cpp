/*
 * Turns mouse input into droppings through ChargeState: a press enters kCharging, letting go
 * enters kReleased, ReleaseStep moves on to kCooling, and CoolingStep ends in kIdle. The strength
 * travels in my.Charge, so ReleaseStep has to pick the shout and spawn the dropping before
 * CoolingStep shrinks it. The right button stays outside this chain and spends gas at once.
 */
#include "gameplay/Charge.h"

#include "base/Assets.h"
#include "base/EffectTable.h"
#include "drawing/Game.h"
#include "gameplay/Traffic.h"

#include <array>

namespace dorobera {

namespace {

constexpr int kChargeLimit = 150;
constexpr int kMinDropCharge = 4;
constexpr int kDropX = 200, kDropY = 30;
constexpr int kGasSlowTicks = 30;
constexpr int kGasComboTicks = 60;

struct Release {
    const char* shout; // nullptr: no shout
    int yBase;
    SoundCue cue;
};

// Indexed by Charge div 10.
constexpr std::array<Release, 16> kReleases = {{
    {nullptr, 0, kRelease1Cue},
    {"ンッ", 15, kRelease2Cue},
    {"フン!", 15, kRelease3Cue},
    {"フン!!", 15, kRelease4Cue},
    {"フン!!", 15, kRelease4Cue},
    {"ハッッ!!", 15, kRelease5Cue},
    {"ハッッ!!", 15, kRelease5Cue},
    {"ハッッ!!", 15, kRelease5Cue},
    {"ソリャッ!!!", 18, kRelease6Cue},
    {"ソリャッ!!!", 18, kRelease6Cue},
    {"フンガーアアア!!!", 20, kRelease6Cue},
    {"フンガーアアア!!!", 20, kRelease6Cue},
    {"フンガーアアア!!!", 20, kRelease6Cue},
    {"痛い!!!!!!!!", 25, kRelease7Cue},
    {"痛い!!!!!!!!", 25, kRelease7Cue},
    {"痛い!!!!!!!!", 25, kRelease7Cue},
}};

// The caller has checked that Gas is at least 1. The combo timer is set, not added to, so what was
// left of it is lost.
void SpendGas(Game& g) {
    AddEffect(g, kDropX, kDropY, kGasCloud, {});
    g.ComboTimer = kGasComboTicks;
    --g.my.Gas;
    ++g.Tally.gas;
    g.SlowTimer = kGasSlowTicks;
    g.PlaySound(kGasCue);
}

} // namespace

void cgMouseDown(Game& g, MouseButton button) {
    if (button == MouseButton::Right) {
        if (g.my.Gas >= 1) SpendGas(g);
        return;
    }
    g.ChargeState = kCharging;
    g.my.Charge = 0;
}

void cgMouseUp(Game& g, MouseButton button) {
    if (button != MouseButton::Right && g.ChargeState == kCharging) g.ChargeState = kReleased;
}

void ChargingStep(Game& g) {
    if (++g.my.Charge > kChargeLimit) g.my.Charge = kChargeLimit;
    // Strains at 19, 29 and so on up to 149; at the cap of 150 the remainder is 0, so a held full
    // charge stays quiet.
    if (g.my.Charge % 10 == 9 && g.my.Charge >= 10) {
        const int x = 120 + g.Random(100);
        const int y = 10 + g.Random(20);
        AddEffect(g, x, y, kStrain, "う～ん");
    }
}

void ReleaseStep(Game& g) {
    g.ChargeState = kCooling;
    // The cap of 150 gives row 15, the last one; a higher kChargeLimit needs more rows.
    const Release& r = kReleases[g.my.Charge / 10];
    if (r.shout) {
        const int y = r.yBase + g.Random(25);
        const int x = 40 + g.Random(200);
        AddEffect(g, x, y, kShout, r.shout);
    }
    g.PlaySound(r.cue);
    SpawnDrop(g);
}

// From 150 the gauge runs 74, 36, 17, 7, 2, 0: six steps.
void CoolingStep(Game& g) {
    g.my.Charge = g.my.Charge / 2 - 1;
    if (g.my.Charge <= 0) {
        g.my.Charge = 0;
        g.ChargeState = kIdle;
    }
}

void SpawnDrop(Game& g) {
    const int charge = g.my.Charge;
    if (charge < kMinDropCharge) return;
    const int slot = FindFreeSlot(g.Drops, g.DropCursor);
    if (slot < 0) return;
    TActor& d = g.Drops[slot];
    d.Radius = charge < kChargeLimit ? charge : kChargeLimit;
    d.X = kDropX;
    d.Y = kDropY;
    d.DX = 0;
    // A stronger charge starts slower and lasts longer: 4 gives speed 6 and 1 hit, 150 gives speed
    // 1 and 16 hits.
    d.DY = 6 - charge / 30;
    d.Hits = charge / 10 + 1;
    d.Pierce = 0;
    d.Sprite = kDroppingSprite;
    d.Age = 1;
    ++g.Tally.drops;
}

} // namespace dorobera
