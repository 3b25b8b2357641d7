#pragma once
// A game with a fake host, and shortcuts for putting actors on the field (also for
// games of a host of their own).

#include "drawing/Game.h"
#include "support/FakeHost.h"

#include <gtest/gtest.h>

namespace dorobera::test {

// A live car in `slot` of the pool at (x, y), moving dx a frame: one hit destroys it, for
// a point.
inline TActor& PutCar(Game& g, int slot, int x, int y, int dx = 10) {
    return g.Cars[slot] = TActor{.Points = 1,
                                 .Hits = 1,
                                 .X = x,
                                 .Y = y,
                                 .DX = dx,
                                 .Radius = 16,
                                 .Age = 1,
                                 .Sprite = kCarSprite};
}

// A live dropping in `slot` of the pool at (x, y), falling dy a frame, that can still
// destroy `hits` cars.
inline TActor& PutDrop(Game& g, int slot, int x, int y, int radius, int hits, int dy = 0) {
    return g.Drops[slot] =
               TActor{.Hits = hits, .X = x, .Y = y, .DY = dy, .Radius = radius, .Age = 1};
}

class GameFixture : public ::testing::Test {
  protected:
    FakeHost fake;
    Game g{fake.host};

    TActor& PutCar(int slot, int x, int y, int dx = 10) { return test::PutCar(g, slot, x, y, dx); }
    TActor& PutDrop(int slot, int x, int y, int radius, int hits, int dy = 0) {
        return test::PutDrop(g, slot, x, y, radius, hits, dy);
    }

    std::vector<int> LiveEffectKinds() const {
        std::vector<int> kinds;
        for (int s = 0; s < kEffectSlots; ++s)
            if (g.EffAge[s] >= 1) kinds.push_back(g.EffKind[s]);
        return kinds;
    }
};

} // namespace dorobera::test
