// Falling beacon rings wrap around their column.
#include <gtest/gtest.h>

#include "engine/scene/Runtime.h"
#include "game/ui/Beacon.h"

using eng::GameObject;

namespace {
struct BeaconFixture {
    eng::Runtime rt;
    Beacon* beacon;
    GameObject* ring;
    BeaconFixture(float minY, float maxY, float ringY) {
        GameObject* root = GameObject::Create("beacon");
        beacon = root->AddComponent<Beacon>();
        beacon->minY = minY;
        beacon->maxY = maxY;
        ring = GameObject::Create("ring", root);
        ring->AddComponent<BeaconRing>();
        ring->transform().setPosition({3, ringY, 4});
    }
};
}  // namespace

TEST(Beacon, RingsFallAndWrap) {
    const struct { const char* what; float minY, maxY, startY, frame; float expectedY; } cases[] = {
        {"just above the floor wraps to the top", 0, 100, 1, 0.02f, 97},
        {"falls 4 m in a 20 ms frame", 0, 100, 50, 0.02f, 46},
        {"a long frame wraps more than once", 0, 10, 5, 0.31f, 3},     // 62 m fall through a 10 m column
        {"an empty column holds still", 10, 10, 12, 0.02f, 12},
        {"an upside-down column holds still", 20, 10, 12, 0.02f, 12},
    };
    for (const auto& c : cases) {
        BeaconFixture f(c.minY, c.maxY, c.startY);
        f.rt.step(0.f);  // first frame: collects the rings
        f.rt.step(c.frame);
        EXPECT_NEAR(f.ring->transform().position().y, c.expectedY, 1e-3f) << c.what;
        EXPECT_FLOAT_EQ(f.ring->transform().position().x, 3.f) << c.what;
    }
}
