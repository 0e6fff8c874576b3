// The boundary object appears at the culling tick after the car leaves the
// playable square and disappears at the tick after it comes back.
#include "game/vehicle/ManageLimit.h"
#include "game/vehicle/NoFuel.h"
#include "tests/game/vehicle/PoliceCarFixture.h"

namespace vehicle_test {
namespace {

using ManageLimitTest = PoliceCarFixture;

TEST_F(ManageLimitTest, ShowsTheBoundaryOnlyWhileTheCarIsOutside) {
    eng::GameObject* player = eng::GameObject::Create("Player");
    eng::GameObject* shown = eng::GameObject::Create("Boundary");
    auto* limit = eng::GameObject::Create("Limit")->AddComponent<ManageLimit>();
    limit->thisGameobject = shown;
    steps(1);
    auto tick = [&] {
        Config::refreshObjectQuality = true;
        steps(1);
        Config::refreshObjectQuality = false;
    };
    struct Case { eng::Vec3 at; bool tick; bool shown; };
    const Case cases[] = {
        {{0, 0, 0}, true, false},          // inside: hidden at the first tick
        {{1250.5f, 0, 0}, false, false},   // outside, but no tick yet
        {{1250.5f, 0, 0}, true, true},
        {{1249, 0, 0}, false, true},
        {{1249, 0, 0}, true, false},
        {{0, 0, -1251}, true, true},
        {{1250, 0, 1250}, true, false},    // exactly on the edge counts as inside
    };
    for (const Case& c : cases) {
        player->transform().setPosition(c.at);
        if (c.tick) tick();
        else steps(1);
        EXPECT_EQ(shown->activeSelf(), c.shown) << c.at.x << ", " << c.at.z;
        EXPECT_EQ(limit->isActive, c.shown);
    }
}

TEST_F(ManageLimitTest, EmptyTankNoticeRemovesItselfAfter1point8s) {
    eng::GameObject* notice = eng::GameObject::Create("NoFuel");
    notice->AddComponent<NoFuel>();
    eng::Ref<eng::GameObject> ref(notice);
    seconds(1.7f);
    EXPECT_TRUE(ref);
    seconds(0.2f);
    EXPECT_FALSE(ref);
}

}  // namespace
}  // namespace vehicle_test
