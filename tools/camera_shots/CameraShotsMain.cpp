// The follow camera behind the parked car with a tree between them, off
// screen: camera_shots OUT_PREFIX [TREE_INDEX]. Saves OUT_PREFIX-crowns.png
// (the camera in front of the crown) and OUT_PREFIX-nocrowns.png (the same
// place with the crowns' camera colliders off: the view from inside the
// leaves), and prints the camera's distances for both. Then drives off at
// 60 Hz frames, with the car's body interpolated and without, prints how
// evenly the car and the camera are drawn moving from frame to frame and
// saves OUT_PREFIX-driving.png (the interpolated drive's last frame).
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include <unistd.h>

#include "content/freeflight/CityLayoutCache.h"
#include "content/scenes/GameScenes.h"
#include "engine/input/InputInjector.h"
#include "engine/io/PrefStore.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Assets.h"
#include "game/core/Config.h"
#include "game/ui/CameraMove.h"
#include "tools/OffscreenStage.h"

namespace {

// A tall tree that stands clear of buildings, with open ground in front of it.
std::size_t pickTree(const city::CityLayout& city, std::size_t wanted) {
    std::size_t seen = 0;
    for (std::size_t i = 0; i < city.scenery.trees.size(); ++i)
        if (city.scenery.trees[i].kind == city::TreeKind::Broadleaf && city.scenery.trees[i].height >= 7.f && seen++ == wanted)
            return i;
    return 0;
}

// Frame-to-frame figures of what is drawn, from the render pass.
struct MotionProbe : eng::EngineModule {
    const eng::Transform* car = nullptr;
    const eng::Transform* camera = nullptr;
    bool on = false, have = false;
    eng::Vec3 lastCar{0}, lastCamera{0};
    float carLeast = 1e9f, carMost = 0, cameraLeast = 1e9f, cameraMost = 0, wobble = 0;
    float lastStep = -1, stepChange = 0;  // the most one frame's move differs from the one before
    void render() override {
        if (!on) return;
        const eng::Vec3 c = car->position(), k = camera->position();
        if (have) {
            const float dc = glm::length(c - lastCar), dk = glm::length(k - lastCamera);
            carLeast = std::min(carLeast, dc);
            carMost = std::max(carMost, dc);
            cameraLeast = std::min(cameraLeast, dk);
            cameraMost = std::max(cameraMost, dk);
            if (lastStep >= 0) stepChange = std::max(stepChange, std::abs(dc - lastStep));
            lastStep = dc;
            wobble = std::max(wobble, glm::length((c - k) - (lastCar - lastCamera)));
        }
        lastCar = c;
        lastCamera = k;
        have = true;
    }
};

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: camera_shots OUT_PREFIX [TREE_INDEX]\n");
        return 2;
    }
    const std::string prefix = argv[1];
    const std::size_t wanted = argc > 2 ? std::size_t(std::atoi(argv[2])) : 0;
    const auto scratch = std::filesystem::temp_directory_path() / ("camera_shots_" + std::to_string(::getpid()));
    std::filesystem::create_directories(scratch);
    eng::Prefs::open(scratch / "profile.db");
    int rc = 0;
    {
        tools::OffscreenStage stage(960, 540);
        if (!stage.ok()) return 1;
        eng::Runtime& rt = stage.rt;
        const float dt = 1.f / 60.f;
        const city::CityLayout& city = content::cityLayout();
        const city::Tree& tree = city.scenery.trees[pickTree(city, wanted)];
        content::registerGameScenes(rt);
        rt.loadSceneNow("FreeFlight");
        rt.runFrames(30, dt);
        eng::GameObject* car = eng::GameObject::Find("Player");
        eng::GameObject* camera = eng::GameObject::Find("Main Camera");
        CameraMove* chase = camera ? camera->GetComponent<CameraMove>() : nullptr;
        eng::GameObject* crowns = eng::GameObject::Find("TreeCrowns");
        if (!car || !chase || !crowns) {
            std::fprintf(stderr, "no car, camera or crowns in the city\n");
            return 1;
        }
        std::printf("%zu trees, %zu crown colliders for the camera\n", city.scenery.trees.size(),
                    crowns->GetComponentsInChildren<eng::Collider>().size());
        // Where the lifecycle put the car: on a road, facing along it.
        const eng::Vec3 spawn = car->transform().position();
        const eng::Quat spawnFacing = car->transform().rotation();
        for (bool withCrowns : {true, false}) {
            crowns->SetActive(withCrowns);
            // The car 5 m in front of the tree, facing away from it: the camera's place is in the crown.
            car->transform().setPosition(tree.position + eng::Vec3(0, 1.f, 5.f));
            car->transform().setEulerAngles({0, 0, 0});
            rt.runFrames(360, dt);  // the start swing is over
            const float seen = glm::length(camera->transform().position() - chase->targetPosition);
            std::printf("%s: tree %.1f m high, crown %.1f m; camera %.2f m from the look-at point (wanted %.1f)\n",
                        withCrowns ? "crowns on" : "crowns off", tree.height, tree.crownRadius, seen, chase->distance);
            const std::string out = prefix + (withCrowns ? "-crowns.png" : "-nocrowns.png");
            if (!eng::Platform::savePng(stage.platform.renderer().readFrame(), out)) rc = 1;
        }
        crowns->SetActive(true);
        eng::InputInjector keys(*stage.input);
        auto* body = car->GetComponent<eng::Rigidbody>();
        for (auto mode : {eng::RigidbodyInterpolation::Interpolate, eng::RigidbodyInterpolation::None}) {
            MotionProbe probe;
            probe.car = &car->transform();
            probe.camera = &camera->transform();
            rt.addModule(&probe);
            body->setInterpolation(mode);
            car->transform().setPosition(spawn + eng::Vec3(0, 0.5f, 0));
            car->transform().setRotation(spawnFacing);
            body->setVelocity(eng::vec::zero);
            rt.runFrames(120, dt);
            keys.pressKey(eng::Key::UpArrow);
            rt.runFrames(180, dt);  // up to speed
            probe.on = true;
            rt.runFrames(120, dt);
            if (mode == eng::RigidbodyInterpolation::Interpolate &&
                !eng::Platform::savePng(stage.platform.renderer().readFrame(), prefix + "-driving.png"))
                rc = 1;
            keys.releaseKey(eng::Key::UpArrow);
            std::printf("%s: %.1f m/s; car drawn %.3f..%.3f m per frame, camera %.3f..%.3f m, car against camera %.3f m at most; frame to frame the car's move changes by %.3f m at most\n",
                        mode == eng::RigidbodyInterpolation::Interpolate ? "interpolated" : "step poses  ",
                        double(glm::length(body->velocity())), double(probe.carLeast), double(probe.carMost),
                        double(probe.cameraLeast), double(probe.cameraMost), double(probe.wobble), double(probe.stepChange));
            rt.removeModule(&probe);
        }
        Config::guiskin.reset();
        eng::Assets::clearCache();
    }
    eng::Prefs::close();
    std::filesystem::remove_all(scratch);
    return rc;
}
