#pragma once
// A game with a fake host, and shortcuts for putting actors on the field.

#include "shell/Game.h"
#include "support/FakeHost.h"

#include <gtest/gtest.h>

namespace dorobera::test {

class GameFixture : public ::testing::Test {
  protected:
    FakeHost fake;
    Game g{fake.host};

    TActor& PutCar(int slot, int x, int y, int dx = 10) {
        TActor& c = g.Cars[slot];
        c = TActor{};
        c.Age = 1;
        c.X = x;
        c.Y = y;
        c.DX = dx;
        c.Radius = 16;
        c.Hits = 1;
        c.Points = 1;
        c.Sprite = 1;
        return c;
    }

    TActor& PutDrop(int slot, int x, int y, int radius, int hits, int dy = 0) {
        TActor& d = g.Drops[slot];
        d = TActor{};
        d.Age = 1;
        d.X = x;
        d.Y = y;
        d.Radius = radius;
        d.Hits = hits;
        d.DY = dy;
        return d;
    }

    std::vector<int> LiveEffectKinds() const {
        std::vector<int> kinds;
        for (int s = 0; s < kEffectSlots; ++s)
            if (g.EffAge[s] >= 1) kinds.push_back(g.EffKind[s]);
        return kinds;
    }
};

} // namespace dorobera::test
