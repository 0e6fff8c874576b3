// Renders the city with its minimap off screen and saves the frame:
//   minimap_preview [--shot small|whole] [--size WxH] [--at X,Z | --call ID] [--yaw DEG] [--zoom N] --out FILE
// --call ID starts the car at that call's place (the places are on drivable ground).
// --zoom N saves only the map's corner of the frame, N times larger, for a close look.
// "small" drives off with the corner map scrolling along; "whole" then taps the
// map button, as a player does, and waits for the whole-city map with its
// numbered mission places. Also says how long the map picture took to make.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

#include <unistd.h>

#include "content/city/MinimapRenderer.h"
#include "content/freeflight/CityLayoutCache.h"
#include "content/scenes/GameScenes.h"
#include "engine/audio/AudioSystem.h"
#include "engine/input/InputInjector.h"
#include "engine/input/InputSystem.h"
#include "engine/io/PrefStore.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/Platform.h"
#include "engine/scene/Assets.h"
#include "engine/scene/Runtime.h"
#include "engine/ui/UiSystem.h"
#include "game/core/Config.h"
#include "game/ui/GuiButtonRect.h"
#include "game/ui/MapGui.h"
#include "tools/OffscreenStage.h"

namespace {

struct Options {
    std::string shot = "small", out = "minimap.png";
    int width = 1280, height = 720;
    bool place = false;
    float x = 0, z = 0, yaw = 0;
    int zoom = 0, call = 0;
};

Options parse(int argc, char** argv) {
    Options o;
    for (int i = 1; i + 1 < argc; ++i) {
        const std::string_view a = argv[i];
        if (a == "--shot") o.shot = argv[++i];
        else if (a == "--out") o.out = argv[++i];
        else if (a == "--size") std::sscanf(argv[++i], "%dx%d", &o.width, &o.height);
        else if (a == "--at") o.place = std::sscanf(argv[++i], "%f,%f", &o.x, &o.z) == 2;
        else if (a == "--yaw") o.yaw = std::strtof(argv[++i], nullptr);
        else if (a == "--zoom") o.zoom = std::atoi(argv[++i]);
        else if (a == "--call") o.call = std::atoi(argv[++i]);
    }
    return o;
}

double millisecondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// The frame's square around `r` (screen pixels, top-left origin), every pixel `zoom` times.
eng::Image closeUp(const eng::Image& frame, const eng::Rect& r, int zoom) {
    const int x0 = std::max(0, int(r.x) - 8), y0 = std::max(0, int(r.y)), side = int(r.width) + 8;
    const int w = std::min(side, frame.width - x0), h = std::min(side + 8, frame.height - y0);
    eng::Image out(w * zoom, h * zoom, frame.channels);
    for (int y = 0; y < out.height; ++y)
        for (int x = 0; x < out.width; ++x)
            std::copy_n(frame.at(x0 + x / zoom, y0 + y / zoom), frame.channels, out.at(x, y));
    return out;
}

}  // namespace

int main(int argc, char** argv) {
    Options o = parse(argc, argv);
    const auto scratch = std::filesystem::temp_directory_path() / ("minimap_preview_" + std::to_string(::getpid()));
    std::filesystem::create_directories(scratch);
    eng::Prefs::open(scratch / "profile.db");
    eng::Prefs::SetFloat("fuel", 0.8f);

    int rc = 1;
    {
        tools::OffscreenStage stage(o.width, o.height);
        if (!stage.ok()) return 1;
        eng::Runtime& rt = stage.rt;
        eng::Platform& platform = stage.platform;
        eng::InputSystem& input = *stage.input;
        eng::InputInjector inject(input);
        const float dt = 1.f / 60.f;

        auto start = std::chrono::steady_clock::now();
        const city::CityLayout& layout = content::cityLayout();
        const double layoutMs = millisecondsSince(start);
        start = std::chrono::steady_clock::now();
        const eng::Image picture = city::renderMinimap(layout);
        std::printf("city layout %.0f ms; map picture %dx%d drawn in %.0f ms\n", layoutMs, picture.width, picture.height,
                    millisecondsSince(start));

        content::registerGameScenes(rt);
        rt.loadSceneNow("FreeFlight");
        rt.runFrames(30, dt);
        eng::GameObject* car = eng::GameObject::Find("Player");
        if (o.call > 0)
            if (eng::GameObject* marker = eng::GameObject::FindIncludingInactive("StartMission " + std::to_string(o.call))) {
                o.place = true;
                o.x = marker->transform().position().x;
                o.z = marker->transform().position().z;
            }
        if (o.place && car) {
            car->transform().setPosition({o.x, car->transform().position().y + 1.f, o.z});
            car->transform().setEulerAngles({0, o.yaw, 0});
            rt.runFrames(30, dt);
        }
        inject.pressKey(eng::Key::UpArrow);
        rt.runFrames(150, dt);
        inject.releaseKey(eng::Key::UpArrow);

        eng::GameObject* button = eng::GameObject::Find("MapButton");
        MapGui* map = button ? button->GetComponent<MapGui>() : nullptr;
        bool ok = map != nullptr;
        if (ok && o.shot == "whole") {
            // A click inside the map button, in its touch rectangle (origin bottom-left).
            const eng::Rect r = button->GetComponent<GuiButtonRect>()->myRect;
            const eng::Vec2 at = r.center();
            const auto tapped = std::chrono::steady_clock::now();
            inject.pressMouseButton(0, at);
            rt.runFrames(1, dt);
            inject.releaseMouseButton(0, at);
            int frames = 1;
            for (; frames < 60 && map->Step != MapGui::kWhole; ++frames) rt.runFrames(1, dt);
            std::printf("whole map open after %d frames (%.3f s of game time, %.0f ms of wall time)\n", frames,
                        double(frames) * dt, millisecondsSince(tapped));
            ok = map->Step == MapGui::kWhole;
            if (!ok) std::fprintf(stderr, "the tap did not open the whole map (view state %d)\n", map->Step);
            rt.runFrames(2, dt);
        }
        if (map)
            std::printf("map %s, %zu mission markers, view state %d\n", map->isActive ? "active" : "off",
                        map->allLevelPositions.size(), map->Step);
        eng::Image frame = platform.renderer().readFrame();
        if (o.zoom > 0 && map) frame = closeUp(frame, map->rectMap, o.zoom);
        rc = ok && eng::Platform::savePng(frame, o.out) ? 0 : 1;
        Config::guiskin.reset();
        eng::Assets::clearCache();
    }
    eng::Prefs::close();
    std::filesystem::remove_all(scratch);
    return rc;
}
