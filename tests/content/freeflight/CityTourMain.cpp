// Photographs the city off screen from a list of places (the player's start,
// downtown, a bridge, the suburbs, the boundary) and prints what each frame
// cost in draw calls and triangles. A looking tool, not a test.
// usage: city_screenshot_tour <output folder> [width height]
#include <cstdio>
#include <map>
#include <string>

#include "content/freeflight/CityAssets.h"
#include "content/freeflight/CityLayoutCache.h"
#include "content/freeflight/FreeFlightCity.h"
#include "engine/io/FileIO.h"
#include "engine/io/ImageCodec.h"
#include "engine/platform/Platform.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Runtime.h"

namespace {

struct Stop {
    const char* name;
    eng::Vec3 position;
    eng::Vec3 euler;  // pitch, yaw, roll in degrees
};

const Stop kStops[] = {
    {"start", {-319.f, 45.5f, -1000.f}, {12.f, 0.f, 0.f}},
    {"downtown", {4.f, 43.f, -200.f}, {4.f, 0.f, 0.f}},
    {"downtown-aerial", {-150.f, 110.f, -420.f}, {22.f, 30.f, 0.f}},
    {"downtown-junction", {-156.f, 45.f, -75.f}, {9.f, 8.f, 0.f}},
    {"bridge", {-20.f, 50.f, 730.f}, {10.f, 25.f, 0.f}},
    {"tunnel", {876.f, 43.5f, 585.f}, {8.f, 0.f, 0.f}},
    {"suburbs", {-640.f, 70.f, -1200.f}, {14.f, 35.f, 0.f}},
    {"boundary", {1300.f, 62.f, -200.f}, {10.f, -100.f, 0.f}},
};
}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s <output folder> [width height]\n", argv[0]);
        return 2;
    }
    const std::string out = argv[1];
    const int w = argc > 3 ? std::stoi(argv[2]) : 1280, h = argc > 3 ? std::stoi(argv[3]) : 720;
    eng::Runtime rt;
    eng::Platform platform;
    if (!platform.open({eng::PlatformMode::Offscreen, w, h, "", false, 0, false})) {
        std::fprintf(stderr, "no off-screen context\n");
        return 1;
    }
    platform.attach(rt);
    content::registerCityAssets();
    rt.registerScene("CityTour", 0, [] {
        auto* cam = eng::GameObject::Create("Main Camera");
        cam->tag = "MainCamera";
        cam->AddComponent<eng::Camera>()->fieldOfView = 60.f;
        eng::GameObject::Create("Player");  // stands in for the car: the boundary and quality ticks measure from it
        content::buildFreeFlightCity(content::cityLayout());
    });
    rt.loadSceneNow("CityTour");
    eng::GameObject* cam = eng::GameObject::Find("Main Camera");
    // Where the city's triangles are, by layer and material.
    std::map<std::pair<int, std::string>, std::pair<int, std::size_t>> totals;
    for (eng::MeshRenderer* r : eng::FindObjectsOfType<eng::MeshRenderer>())
        if (r->mesh && !r->sharedMaterials().empty()) {
            auto& t = totals[{r->gameObject()->layer, r->sharedMaterials().front()->name}];
            ++t.first;
            t.second += r->mesh->triangleCount();
        }
    for (const auto& [key, t] : totals)
        std::printf("layer %2d %-14s %6d renderers %9zu triangles\n", key.first, key.second.c_str(), t.first, t.second);
    for (const Stop& s : kStops) {
        cam->transform().setPosition(s.position);
        cam->transform().setEulerAngles(s.euler);
        eng::GameObject::Find("Player")->transform().setPosition(s.position);
        rt.runFrames(40, 1.f / 30.f);  // past a culling tick
        const eng::Image frame = platform.renderer().readFrame();
        const auto& st = platform.renderer().stats();
        std::printf("%-16s %4d draw calls %8zu triangles\n", s.name, st.drawCalls, st.triangles);
        const auto png = eng::encodePng(frame);
        eng::writeFileAtomic(out + "/city-" + s.name + ".png", png);
    }
    return 0;
}
