// Which spheres a camera keeps: frustum, far plane and per-layer distances.
#include <gtest/gtest.h>

#include "engine/core/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/Culling.h"
#include "engine/scene/Runtime.h"

using namespace eng;

namespace {
class CameraCulling : public ::testing::Test {
protected:
    void SetUp() override { Screen::set(800, 400, 96); }
    Runtime rt;
    Camera* cam = GameObject::Create("cam")->AddComponent<Camera>();
    Frustum frustum() const { return Frustum::fromViewProjection(cam->projectionMatrix(cam->aspect()) * cam->viewMatrix()); }
};
}  // namespace

TEST_F(CameraCulling, FrustumKeepsWhatIsInFrontAndInsideTheFarPlane) {
    cam->farClipPlane = 100.f;
    const struct { const char* name; Vec3 centre; float radius; bool kept; } cases[] = {
        {"straight ahead", {0, 0, 10}, 1, true},
        {"behind", {0, 0, -10}, 1, false},
        {"behind but large enough to reach in", {0, 0, -10}, 11, true},
        {"far to the right", {50, 0, 10}, 1, false},
        {"beyond the far plane", {0, 0, 150}, 1, false},
        {"straddling the far plane", {0, 0, 101}, 2, true},
        {"above, outside the vertical angle", {0, 30, 10}, 1, false},
    };
    Frustum f = frustum();
    for (const auto& c : cases) EXPECT_EQ(f.intersectsSphere(c.centre, c.radius), c.kept) << c.name;
}

TEST_F(CameraCulling, TurningTheCameraTurnsTheFrustum) {
    cam->transform().setEulerAngles({0, 90, 0});  // looks along +x
    Frustum f = frustum();
    EXPECT_TRUE(f.intersectsSphere({10, 0, 0}, 1));
    EXPECT_FALSE(f.intersectsSphere({0, 0, 10}, 1));
}

TEST_F(CameraCulling, LayerDistancesCullPerLayerSphericallyOrAlongTheAxis) {
    cam->layerCullDistances[8] = 50.f;
    Vec3 pos = cam->transform().position(), fwd = cam->transform().forward();
    const struct { const char* name; int layer; Vec3 centre; bool spherical; bool kept; } cases[] = {
        {"layer without a distance", 0, {0, 0, 500}, true, true},
        {"near enough", 8, {0, 0, 45}, true, true},
        {"too far", 8, {0, 0, 60}, true, false},
        {"far to the side: sphere culls", 8, {45, 0, 30}, true, false},
        {"far to the side: axis keeps", 8, {45, 0, 30}, false, true},
        {"out-of-range layer is never culled", 40, {0, 0, 500}, true, true},
    };
    for (const auto& c : cases) {
        cam->layerCullSpherical = c.spherical;
        EXPECT_EQ(withinLayerCullDistance(*cam, c.layer, pos, fwd, c.centre, 1.f), c.kept) << c.name;
    }
}

TEST_F(CameraCulling, ScreenPointsAndRaysAgree) {
    cam->transform().setPosition({2, 3, -4});
    cam->transform().setEulerAngles({10, 20, 0});
    for (Vec3 world : {Vec3(2, 3, 10), Vec3(5, 1, 12), Vec3(-3, 6, 30)}) {
        Vec3 s = cam->worldToScreenPoint(world);
        Vec3 origin, dir;
        cam->screenPointToRay(Vec2(s), origin, dir);
        Vec3 toPoint = glm::normalize(world - origin);
        EXPECT_GT(glm::dot(toPoint, dir), 0.99999f);
    }
    // The centre of the view is the middle of the screen; up on screen is up in the world.
    cam->transform().setEulerAngles({0, 0, 0});
    Vec3 centre = cam->worldToScreenPoint(cam->transform().position() + Vec3(0, 0, 10));
    EXPECT_NEAR(centre.x, 400.f, 0.01f);
    EXPECT_NEAR(centre.y, 200.f, 0.01f);
    EXPECT_NEAR(centre.z, 10.f, 1e-3f);
    EXPECT_GT(cam->worldToScreenPoint(cam->transform().position() + Vec3(0, 1, 10)).y, 200.f);
    EXPECT_GT(cam->worldToScreenPoint(cam->transform().position() + Vec3(1, 0, 10)).x, 400.f);
}
