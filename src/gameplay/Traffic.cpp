/*
 * Moves and draws the cars and droppings, lets cars in at random and settles collisions between
 * the two. A slot is free when its Age is 0 and live from 1 up; ending an actor only zeroes Age,
 * and the next pass clears its place. DropPass tests each dropping, once moved, against the cars
 * where they stand at that moment, so its order relative to CarPass affects which hits land.
 */
#include "gameplay/Traffic.h"

#include "base/Assets.h"
#include "base/EffectTable.h"
#include "drawing/Game.h"
#include "gameplay/Scoring.h"

#include <algorithm>
#include <string>

namespace dorobera {

namespace {

constexpr int kCarInset = 3;
constexpr int kSlowDivisor = 3;

void Advance(std::int32_t& cursor) {
    if (++cursor > kPoolSize - 1) cursor = 0;
}

// The chime rises with the number of cars the dropping had already destroyed.
const SoundCue& PierceCue(int earlierKills) {
    if (earlierKills == 1) return kPierce1Cue;
    if (earlierKills == 2) return kPierce2Cue;
    return kPierce3Cue;
}

void ResolveHit(Game& g, TActor& d, TActor& c) {
    AddEffect(g, d.X, d.Y, kHitSplash, {});
    if (--d.Hits <= 0) d.Age = 0;
    --c.Hits;
    g.PlaySound(kHitCue);
    if (c.Hits > 0) return;

    // A destroyed car keeps its slot and Age. With Hits used up it can't be hit again, and it
    // falls straight down until CarPass frees it below 350.
    c.DY = d.DY + 1;
    c.DX = 0;
    if (d.Pierce >= 1) {
        const std::string count = std::to_string(d.Pierce);
        AddEffect(g, c.X, c.Y, kPierceBurst, count);
        g.PlaySound(PierceCue(d.Pierce));
        const int a = g.Random(50);
        const int b = g.Random(100);
        AddEffect(g, c.X - 50 + b, c.Y - a, kPierceCaption, "貫通 " + count);
    }
    // Pierce still counts only the cars destroyed before this one, so cars of 1 point pay 1, then
    // 2, then 3 before the combo; raising it earlier would shift the pay.
    AwardPoints(g, c.X, c.Y, c.Points + d.Pierce);
    if (++d.Pierce > g.my.MaxPierce) g.my.MaxPierce = d.Pierce;
    ++g.Tally.cars;
    g.Tally.bestPierce = std::max(g.Tally.bestPierce, d.Pierce);
}

void CollideWithCars(Game& g, TActor& d) {
    for (TActor& c : g.Cars) {
        // A hit can spend the dropping midway through the pool, so this is asked again before each
        // car.
        if (d.Age < 1) return;
        if (HitTest(d, c)) ResolveHit(g, d, c);
    }
}

} // namespace

// A free slot forgets where it was, so nothing stale is ever moved or drawn.
void ForgetPlace(TActor& a) {
    a.X = a.Y = a.DX = a.DY = a.Radius = a.Sprite = 0;
}

// Starts one past the last slot tried and wraps round; -1 when the search ends on a taken slot.
int FindFreeSlot(ActorPool& pool, std::int32_t& cursor) {
    Advance(cursor);
    for (int steps = 0; pool[cursor].Age != 0 && steps < 999; ++steps)
        Advance(cursor);
    return pool[cursor].Age == 0 ? cursor : -1;
}

void CarSpawnChance(Game& g) {
    if (g.TrafficRandom(20) != 0) return;
    const int side = g.TrafficRandom(2);
    const int y = 70 + g.TrafficRandom(200);
    SpawnCar(g, side == 0 ? -50 : 450, y, kCarSprite);
}

void SpawnCar(Game& g, int x, int y, int sprite) {
    const int slot = FindFreeSlot(g.Cars, g.CarCursor);
    if (slot < 0) return;
    TActor& c = g.Cars[slot];
    c.Age = 1;
    c.X = x;
    c.Y = y;
    c.Sprite = sprite;
    if (sprite == kCarSprite) {
        c.Radius = 16;
        c.DX = c.X > 200 ? -10 : 10;
        c.DY = 0;
        c.Hits = 1;
        c.Points = 1;
    }
}

void CarPass(Game& g) {
    for (TActor& c : g.Cars) {
        if (c.Age < 1) {
            ForgetPlace(c);
            continue;
        }
        ++c.Age;
        if (g.SlowTimer != 0) {
            c.X += c.DX / kSlowDivisor; // C++ division truncates toward zero, as wanted
            c.Y += c.DY / kSlowDivisor;
        } else {
            c.X += c.DX;
            c.Y += c.DY;
        }
        const Bitmap& sprite = g.Sprites[c.Sprite];
        if (c.X - c.Radius > 0)
            g.cg.OrCopy(c.X - c.Radius, c.Y - c.Radius, sprite);
        else
            g.cg.Draw(c.X - c.Radius, c.Y - c.Radius, sprite);
        // Cars enter exactly on these side limits, not past them, so a new one isn't freed at
        // once; one from -50 goes at 460.
        if (c.X < -50 || c.X > 450 || c.Y > 350) c.Age = 0;
    }
}

void DropPass(Game& g) {
    for (TActor& d : g.Drops) {
        if (d.Age < 1) {
            ForgetPlace(d);
            continue;
        }
        ++d.Age;
        if (g.Random(2) == 0) ++d.DY;
        d.X += d.DX;
        d.Y += d.DY;
        g.cg.StretchDraw(d.X - d.Radius, d.Y - d.Radius, d.X + d.Radius, d.Y + d.Radius,
                         g.Sprites[kDroppingSprite]);
        if (d.Y > 400) d.Age = 0;
        CollideWithCars(g, d);
    }
}

// Boxes must overlap, not just touch. The inset trims the car only: radius 16 reaches 13 pixels
// from its centre.
bool HitTest(const TActor& d, const TActor& c) {
    return c.Age >= 1 && d.Age >= 1 && c.Hits >= 1 && c.X - c.Radius + kCarInset < d.X + d.Radius &&
           c.X + c.Radius - kCarInset > d.X - d.Radius &&
           c.Y - c.Radius + kCarInset < d.Y + d.Radius &&
           c.Y + c.Radius - kCarInset > d.Y - d.Radius;
}

} // namespace dorobera
