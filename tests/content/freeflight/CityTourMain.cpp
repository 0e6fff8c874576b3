// Photographs the city off screen from a list of places (the player's start,
// downtown, a bridge, the suburbs, the boundary) and prints what each frame
// cost in draw calls and triangles. A looking tool, not a test.
// With --traffic the city's traffic runs around each place for a while first.
// usage: city_screenshot_tour <output folder> [--traffic] [width height]
#include <cmath>
#include <cstdio>
#include <map>
#include <string>

#include "content/freeflight/CityAssets.h"
#include "content/freeflight/CityLayoutCache.h"
#include "content/freeflight/FreeFlightCity.h"
#include "content/trafficcars/TrafficCarAssets.h"
#include "engine/io/FileIO.h"
#include "engine/io/ImageCodec.h"
#include "engine/platform/Platform.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Runtime.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/traffic/TSSimpleCar.h"
#include "game/traffic/TrafficManager.h"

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
    {"tunnel-inside", {878.f, 30.5f, 700.f}, {4.f, 0.f, 0.f}},
    {"suburbs", {-640.f, 70.f, -1200.f}, {14.f, 35.f, 0.f}},
    {"boundary", {1300.f, 62.f, -200.f}, {10.f, -100.f, 0.f}},
    {"training-ground", {-680.f, 48.f, -1040.f}, {12.f, 0.f, 0.f}},
};
// A chase view of the traffic car nearest the stand-in car: traffic in the picture for sure.
void chaseNearestCar(eng::Runtime& rt, eng::Platform& platform, eng::GameObject& cam, const std::string& file) {
    auto* tm = eng::FindObjectOfType<TrafficManager>();
    const eng::Vec3 from = eng::GameObject::Find("Player")->transform().position();
    eng::GameObject* best = nullptr;
    float bestD = 1e9f;
    for (TSSimpleCar* c : tm ? tm->liveCars() : std::vector<TSSimpleCar*>{}) {
        const float d = glm::length(c->transform().position() - from);
        if (d < bestD) bestD = d, best = c->gameObject();
    }
    if (!best) return;
    const eng::Vec3 p = best->transform().position(), f = best->transform().forward();
    cam.transform().setPosition(p - eng::Vec3(f.x, 0, f.z) * 13.f + eng::Vec3(0, 4.5f, 0));
    cam.transform().setEulerAngles({14.f, std::atan2(f.x, f.z) * eng::kRad2Deg, 0.f});
    rt.runFrames(1, 1.f / 30.f);
    eng::writeFileAtomic(file, eng::encodePng(platform.renderer().readFrame()));
    std::printf("  traffic car %s at %.0f m (%.0f, %.1f, %.0f)\n", best->name.c_str(), bestD, p.x, p.y, p.z);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s <output folder> [width height]\n", argv[0]);
        return 2;
    }
    const std::string out = argv[1];
    int arg = 2;
    const bool withTraffic = argc > arg && std::string(argv[arg]) == "--traffic";
    if (withTraffic) ++arg;
    const int w = argc > arg + 1 ? std::stoi(argv[arg]) : 1280, h = argc > arg + 1 ? std::stoi(argv[arg + 1]) : 720;
    eng::Runtime rt;
    eng::Platform platform;
    if (!platform.open({eng::PlatformMode::Offscreen, w, h, "", false, 0, false})) {
        std::fprintf(stderr, "no off-screen context\n");
        return 1;
    }
    platform.attach(rt);
    eng::PhysicsWorld physics;
    rt.addModule(&physics);
    content::registerCityAssets();
    content::registerTrafficCarAssets();
    rt.registerScene("CityTour", 0, [withTraffic] {
        auto* cam = eng::GameObject::Create("Main Camera");
        cam->tag = "MainCamera";
        cam->AddComponent<eng::Camera>()->fieldOfView = 60.f;
        eng::GameObject::Create("Player");  // stands in for the car: the boundary and quality ticks measure from it
        content::buildFreeFlightCity(content::cityLayout());
        if (withTraffic) {
            auto* tm = eng::GameObject::Create("TrafficCarsContainer")->AddComponent<TrafficManager>();
            tm->lanes = &content::cityLayout().lanes;
            tm->carAssets = content::trafficCarAssetPaths();
            tm->settings.carCount = 24;
        }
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
        // The stand-in car a little ahead of the camera, on the ground, so traffic gathers in view.
        const float yaw = s.euler.y * eng::kDeg2Rad;
        eng::Vec3 ahead = s.position + eng::Vec3(std::sin(yaw), 0, std::cos(yaw)) * (withTraffic ? 40.f : 0.f);
        ahead.y = content::cityLayout().terrain.height(ahead.x, ahead.z) + 0.5f;
        eng::GameObject::Find("Player")->transform().setPosition(withTraffic ? ahead : s.position);
        rt.runFrames(withTraffic ? 300 : 40, 1.f / 30.f);  // past a culling tick; with traffic, long enough for cars to drive in
        const eng::Image frame = platform.renderer().readFrame();
        const auto& st = platform.renderer().stats();
        std::printf("%-16s %4d draw calls %8zu triangles\n", s.name, st.drawCalls, st.triangles);
        const auto png = eng::encodePng(frame);
        eng::writeFileAtomic(out + "/city-" + s.name + ".png", png);
        if (withTraffic) chaseNearestCar(rt, platform, *cam, out + "/city-traffic-" + s.name + ".png");
    }
    return 0;
}
