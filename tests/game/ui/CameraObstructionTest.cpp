// The follow camera against what stands between it and the car (walls, tree
// crowns that only it sees, triggers that must not count) and its drawing
// between steps when the car's body interpolates: the car holds still in the
// picture at 60 Hz frames, and a new shot is a cut.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Runtime.h"
#include "game/core/Config.h"
#include "game/ui/CameraMove.h"

using eng::GameObject;
using eng::Vec3;

namespace {

// What each frame draws: the camera and the car as the renderer sees them.
struct DrawProbe : eng::EngineModule {
    const eng::Transform* camera = nullptr;
    const eng::Transform* car = nullptr;
    std::vector<Vec3> cameraAt, carAt;
    void render() override {
        cameraAt.push_back(camera->position());
        carAt.push_back(car->position());
    }
};

class CameraObstructionTest : public ::testing::Test {
protected:
    CameraObstructionTest() {
        Config::ResetToInitialValues();
        Config::Step = Config::stepInGame;
        rt.addModule(&physics);
        car = GameObject::Create("Player");
        car->layer = 8;
        cam = GameObject::Create("Main Camera")->AddComponent<CameraMove>();
        cam->DynamicCam = false;
    }
    ~CameraObstructionTest() override { Config::ResetToInitialValues(); }

    // A car body moving straight ahead (+z) at constant speed, gravity off.
    eng::Rigidbody* drivingCar(eng::RigidbodyInterpolation mode, float speed) {
        car->AddComponent<eng::BoxCollider>()->setSize({1.8f, 1.4f, 4.2f});
        auto* rb = car->AddComponent<eng::Rigidbody>();
        rb->setUseGravity(false);
        rb->setMass(1200);
        rb->setInterpolation(mode);
        rb->setVelocity({0, 0, speed});
        return rb;
    }

    eng::Runtime rt;
    eng::PhysicsWorld physics;
    GameObject* car = nullptr;
    CameraMove* cam = nullptr;
};

TEST_F(CameraObstructionTest, EndsUpInFrontOfWhatObstructsAndKeepsItsDistanceOtherwise) {
    struct Case {
        const char* what;
        int layer;
        bool trigger;
        bool obstructs;
    };
    const Case cases[] = {
        {"clear view", -1, false, false},
        {"wall", 9, false, true},
        {"tree crown (camera-only trigger)", CameraMove::kViewBlockerLayer, true, true},
        {"mission trigger on a wall layer", 9, true, false},
        {"prop on the small-scenery layer", 13, false, false},
    };
    for (const Case& c : cases) {
        rt.runFrames(300, 0.02f);  // settled behind the car
        ASSERT_NEAR(cam->currentDistance, 9.f, 1e-3f) << c.what;
        GameObject* thing = nullptr;
        if (c.layer >= 0) {
            // 3 m thick, its near face 4 m behind the look-at point along the view.
            thing = GameObject::Create("Thing");
            thing->layer = c.layer;
            thing->transform().setPosition(cam->targetPosition - cam->newDirection * -5.5f);
            thing->transform().setRotation(cam->transform().rotation());
            auto* box = thing->AddComponent<eng::BoxCollider>();
            box->setSize({6, 6, 3});
            box->setTrigger(c.trigger);
        }
        rt.runFrames(2, 0.02f);
        const float seen = glm::length(cam->transform().position() - cam->targetPosition);
        if (c.obstructs) {
            EXPECT_LT(seen, 4.f) << c.what << ": in front of it";
            EXPECT_GT(seen, 2.5f) << c.what << ": pulled in just enough";
        } else {
            EXPECT_NEAR(seen, 9.f, 1e-3f) << c.what;
        }
        if (thing) eng::Destroy(thing);
        rt.runFrames(300, 0.02f);  // backs out again
        EXPECT_NEAR(cam->currentDistance, 9.f, 1e-3f) << c.what;
    }
}

TEST_F(CameraObstructionTest, CarHoldsStillInThePictureWhenItsBodyInterpolates) {
    struct Case {
        eng::RigidbodyInterpolation mode;
        float worstWobble;  // m, frame to frame, of the car's place seen from the camera
    };
    const Case cases[] = {{eng::RigidbodyInterpolation::Interpolate, 0.01f},
                          {eng::RigidbodyInterpolation::None, 1e9f}};
    for (const Case& c : cases) {
        drivingCar(c.mode, 20);
        DrawProbe probe;
        probe.camera = &cam->transform();
        probe.car = &car->transform();
        rt.addModule(&probe);
        rt.runFrames(200, 1.f / 60.f);  // past the start swing
        probe.cameraAt.clear();
        probe.carAt.clear();
        rt.runFrames(120, 1.f / 60.f);
        float wobble = 0, least = 1e9f, most = 0;
        for (std::size_t i = 1; i < probe.carAt.size(); ++i) {
            const Vec3 before = probe.carAt[i - 1] - probe.cameraAt[i - 1];
            const Vec3 now = probe.carAt[i] - probe.cameraAt[i];
            wobble = std::max(wobble, glm::length(now - before));
            const float moved = glm::length(probe.cameraAt[i] - probe.cameraAt[i - 1]);
            least = std::min(least, moved);
            most = std::max(most, moved);
        }
        EXPECT_LT(wobble, c.worstWobble);
        if (c.mode == eng::RigidbodyInterpolation::Interpolate)
            EXPECT_NEAR(least, most, 0.01f) << "the camera advances the same every frame";
        else
            EXPECT_EQ(least, 0.f) << "one frame in six repeats the camera's pose";
        rt.removeModule(&probe);
        eng::Destroy(car->GetComponent<eng::Rigidbody>());
        eng::Destroy(car->GetComponent<eng::BoxCollider>());
        rt.runFrames(1, 0.02f);
        car->transform().setPosition({0, 0, 0});
    }
}

TEST_F(CameraObstructionTest, ANewShotIsACutNotABlend) {
    drivingCar(eng::RigidbodyInterpolation::Interpolate, 10);
    DrawProbe probe;
    probe.camera = &cam->transform();
    probe.car = &car->transform();
    rt.addModule(&probe);
    rt.runFrames(100, 1.f / 60.f);
    const Vec3 shot{300, 40, 0};
    cam->DecrocheAndGo(shot, {0, 0, 0}, {0, 0, 0});
    probe.cameraAt.clear();
    rt.runFrames(6, 1.f / 60.f);
    // Frames before the first step of the shot still show the chase; none shows a place in between.
    for (const Vec3& at : probe.cameraAt) {
        const bool atShot = glm::length(at - shot) < 1e-3f;
        const bool nearCar = glm::length(at - car->transform().position()) < 30.f;
        EXPECT_TRUE(atShot || nearCar) << at.x << " " << at.y << " " << at.z;
    }
    EXPECT_LT(glm::length(probe.cameraAt.back() - shot), 1e-3f);
    rt.removeModule(&probe);
}

}  // namespace
