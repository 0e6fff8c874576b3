// Photographs every civilian car model off screen, detailed and far model
// side by side in each of its paints, and prints the draw cost. A looking
// tool, not a test. usage: trafficcars_preview <output.png> [width height]
#include <cstdio>
#include <cstdlib>
#include <string>

#include "content/trafficcars/TrafficCarAssets.h"
#include "content/trafficcars/TrafficCarModel.h"
#include "engine/io/FileIO.h"
#include "engine/io/ImageCodec.h"
#include "engine/platform/Platform.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Assets.h"
#include "engine/scene/Runtime.h"
#include "game/traffic/TSSimpleCar.h"

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s <output.png> [width height]\n", argv[0]);
        return 2;
    }
    const int w = argc > 3 ? std::stoi(argv[2]) : 1280, h = argc > 3 ? std::stoi(argv[3]) : 720;
    eng::Runtime rt;
    eng::Platform platform;
    if (!platform.open({eng::PlatformMode::Offscreen, w, h, "", false, 0, false})) {
        std::fprintf(stderr, "no off-screen context\n");
        return 1;
    }
    platform.attach(rt);
    content::registerTrafficCarAssets();
    rt.registerScene("Cars", 0, [] {
        auto* cam = eng::GameObject::Create("Main Camera");
        cam->tag = "MainCamera";
        cam->AddComponent<eng::Camera>()->fieldOfView = 40.f;
        const bool side = std::getenv("PREVIEW_SIDE") != nullptr;
        cam->transform().setPosition(side ? eng::Vec3{-9, 2.5f, 12} : eng::Vec3{-13, 9, -16});
        cam->transform().setEulerAngles(side ? eng::Vec3{6, 90, 0} : eng::Vec3{22, 38, 0});
        auto* sun = eng::GameObject::Create("Sun");
        sun->transform().setEulerAngles({50, 150, 0});
        sun->AddComponent<eng::Light>();
        auto* ground = eng::GameObject::Create("Ground");
        auto asphalt = eng::Material::create("Asphalt");
        asphalt->color = {0.32f, 0.33f, 0.35f, 1};
        ground->AddComponent<eng::MeshRenderer>(eng::MeshBuilder::plane(200, 200), asphalt);
        float z = 0;
        for (const content::TrafficCarModel& m : content::trafficCarModels()) {
            auto prefab = eng::Assets::LoadPrefab(std::string("trafficcar/") + m.name);
            float x = 0;
            for (std::size_t paint = 0; paint < m.paints.size() + 1; ++paint) {
                eng::GameObject* car = eng::Instantiate(*prefab, {x, 0, z}, eng::angleAxis(200, eng::vec::up));
                // Parked: no traffic motion, no ground probe. The last of each row shows the far model.
                auto* sc = car->GetComponent<TSSimpleCar>();
                sc->setEnabled(false);
                sc->superSimplePhysics = paint == m.paints.size();
                x += m.width + 1.6f;
            }
            z += m.length * 0.5f + 3.5f;
        }
    });
    rt.loadSceneNow("Cars");
    // Show the detailed model on every car but the last of each row.
    for (TSSimpleCar* car : eng::FindObjectsOfType<TSSimpleCar>()) {
        const bool far = car->superSimplePhysics;
        car->RealCar->SetActive(!far);
        car->ImposterCar->SetActive(far);
    }
    rt.runFrames(3, 1.f / 30.f);
    const eng::Image frame = platform.renderer().readFrame();
    const auto& st = platform.renderer().stats();
    std::printf("%d draw calls, %zu triangles\n", st.drawCalls, st.triangles);
    eng::writeFileAtomic(argv[1], eng::encodePng(frame));
    return 0;
}
