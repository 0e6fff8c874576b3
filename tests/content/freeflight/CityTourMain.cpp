// Photographs the city off screen from a list of places (the player's start,
// downtown, a bridge, the suburbs, the boundary) and prints what each frame
// cost in draw calls and triangles. A looking tool, not a test.
// usage: city_screenshot_tour <output folder> [width height]
#include <cstdio>
#include <string>

#include "content/freeflight/CityAssets.h"
#include "content/freeflight/CityLayoutCache.h"
#include "content/freeflight/FreeFlightCity.h"
#include "engine/io/FileIO.h"
#include "engine/io/ImageCodec.h"
#include "engine/platform/Platform.h"
#include "engine/render/Camera.h"
#include "engine/scene/Runtime.h"

namespace {

struct Stop {
    const char* name;
    eng::Vec3 position;
    eng::Vec3 euler;  // pitch, yaw, roll in degrees
};

const Stop kStops[] = {
    {"start", {-319.f, 45.5f, -1000.f}, {12.f, 0.f, 0.f}},
    {"downtown", {-60.f, 14.f + 40.5f, -250.f}, {8.f, 20.f, 0.f}},
    {"downtown-street", {4.f, 43.f, -200.f}, {4.f, 0.f, 0.f}},
    {"bridge", {-20.f, 50.f, 730.f}, {10.f, 25.f, 0.f}},
    {"tunnel", {880.f, 44.f, 470.f}, {10.f, 0.f, 0.f}},
    {"suburbs", {-560.f, 55.f, -760.f}, {14.f, 140.f, 0.f}},
    {"boundary", {1180.f, 60.f, -300.f}, {12.f, 90.f, 0.f}},
    {"overview", {-900.f, 260.f, -1100.f}, {28.f, 40.f, 0.f}},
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
        content::buildFreeFlightCity(content::cityLayout());
    });
    rt.loadSceneNow("CityTour");
    eng::GameObject* cam = eng::GameObject::Find("Main Camera");
    for (const Stop& s : kStops) {
        cam->transform().setPosition(s.position);
        cam->transform().setEulerAngles(s.euler);
        rt.runFrames(3, 1.f / 30.f);
        const eng::Image frame = platform.renderer().readFrame();
        const auto& st = platform.renderer().stats();
        std::printf("%-16s %4d draw calls %8zu triangles\n", s.name, st.drawCalls, st.triangles);
        const auto png = eng::encodePng(frame);
        eng::writeFileAtomic(out + "/city-" + s.name + ".png", png);
    }
    return 0;
}
