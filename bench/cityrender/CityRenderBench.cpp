// The city scene: how long it takes to build, what one headless frame of it
// costs (behaviours and physics, no traffic, no drawing), and the frame at
// 1280x720 off screen on the software rasteriser from the places a player
// sees most, with draw calls and triangles. Each timed figure has a baseline
// in the same loop (an empty scene's frame; the same frame with the camera
// culling everything), so the printed ratio survives a noisy machine.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>

#include "content/freeflight/CityAssets.h"
#include "content/freeflight/CityLayoutCache.h"
#include "content/freeflight/FreeFlightCity.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/Platform.h"
#include "engine/render/Camera.h"
#include "engine/scene/Runtime.h"
#include "game/core/Config.h"

namespace {

using Clock = std::chrono::steady_clock;

double ms(Clock::time_point t0) { return std::chrono::duration<double, std::milli>(Clock::now() - t0).count(); }

void registerScenes(eng::Runtime& rt) {
    content::registerCityAssets();
    rt.registerScene("City", 0, [] {
        auto* cam = eng::GameObject::Create("Main Camera");
        cam->tag = "MainCamera";
        cam->AddComponent<eng::Camera>();
        eng::GameObject::Create("Player")->transform().setPosition({-319.f, 41.f, -985.f});
        content::buildFreeFlightCity(content::cityLayout());
    });
    rt.registerScene("Empty", 1, [] {
        auto* cam = eng::GameObject::Create("Main Camera");
        cam->AddComponent<eng::Camera>();
    });
}

void BM_BuildCityScene(benchmark::State& state) {
    content::cityLayout();  // generation is measured in bench/city
    for (auto _ : state) {
        eng::Runtime rt;
        eng::PhysicsWorld physics;
        rt.addModule(&physics);
        registerScenes(rt);
        auto t0 = Clock::now();
        rt.loadSceneNow("City");
        state.SetIterationTime(ms(t0) / 1000.0);
    }
}
BENCHMARK(BM_BuildCityScene)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

// One 60 Hz frame with one fixed step: the city's behaviours and its physics world at rest.
void BM_CityFrameHeadless(benchmark::State& state) {
    eng::Runtime rt;
    eng::PhysicsWorld physics;
    rt.addModule(&physics);
    registerScenes(rt);
    rt.loadSceneNow("City");
    rt.runFrames(120, 0.02f);
    double city = 0, empty = 0;
    int frames = 0;
    for (auto _ : state) {
        auto t0 = Clock::now();
        rt.step(0.02f);
        const double t = ms(t0);
        state.SetIterationTime(t / 1000.0);
        city += t;
        ++frames;
    }
    // The baseline: the same runtime and modules with an empty scene.
    rt.loadSceneNow("Empty");
    rt.runFrames(10, 0.02f);
    for (int i = 0; i < frames; ++i) {
        auto t0 = Clock::now();
        rt.step(0.02f);
        empty += ms(t0);
    }
    if (frames == 0) return;
    state.counters["city_ms"] = city / frames;
    state.counters["empty_ms"] = empty / frames;
    std::printf("city frame %.3f ms, empty frame %.3f ms, %d bodies\n", city / frames, empty / frames, physics.bodyCount());
}
BENCHMARK(BM_CityFrameHeadless)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(1.0);

struct View {
    const char* name;
    eng::Vec3 car;
    float yaw;
};
const View kViews[] = {
    {"start", {-319.f, 41.f, -985.f}, 0.f},
    {"downtown", {2.f, 41.f, -320.f}, 0.f},
    {"bridge", {0.f, 41.f, 740.f}, 0.f},
    {"suburbs", {-560.f, 41.f, -760.f}, 140.f},
};

void BM_CityRender1280x720(benchmark::State& state) {
    const View& v = kViews[state.range(0)];
    eng::Runtime rt;
    eng::Platform platform;
    if (!platform.open({eng::PlatformMode::Offscreen, 1280, 720, "", false, 0, false})) {
        state.SkipWithError("no off-screen GL context");
        return;
    }
    platform.attach(rt);
    Config::Quality = 0;
    registerScenes(rt);
    rt.loadSceneNow("City");
    eng::GameObject* cam = eng::GameObject::Find("Main Camera");
    const float a = v.yaw * eng::kDeg2Rad;
    eng::GameObject::Find("Player")->transform().setPosition(v.car);
    cam->transform().setPosition(v.car + eng::Vec3(-std::sin(a) * 12.f, 5.f, -std::cos(a) * 12.f));
    cam->transform().setEulerAngles({12.f, v.yaw, 0.f});
    rt.runFrames(5, 1.f / 60.f);  // uploads out of the way
    eng::Camera* camera = eng::Camera::main();
    eng::Renderer& r = platform.renderer();
    double full = 0, culled = 0;
    int frames = 0;
    eng::RenderStats stats;
    for (auto _ : state) {
        camera->cullingMask = 0xFFFFFFFFu;
        auto t0 = Clock::now();
        rt.step(1.f / 60.f);
        r.finish();
        const double t = ms(t0);
        stats = r.stats();
        state.SetIterationTime(t / 1000.0);
        full += t;
        camera->cullingMask = 0u;
        t0 = Clock::now();
        rt.step(1.f / 60.f);
        r.finish();
        culled += ms(t0);
        ++frames;
    }
    camera->cullingMask = 0xFFFFFFFFu;
    if (frames == 0) return;
    state.counters["draw_calls"] = stats.drawCalls;
    state.counters["triangles"] = double(stats.triangles);
    state.counters["ratio"] = culled > 0 ? full / culled : 0;
    std::printf("%-9s %.1f ms a frame (nothing drawn: %.1f ms, x%.2f), %d draw calls, %zu triangles\n", v.name, full / frames,
                culled / frames, culled > 0 ? full / culled : 0.0, stats.drawCalls, stats.triangles);
}
BENCHMARK(BM_CityRender1280x720)->DenseRange(0, 3)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(1.0);

}  // namespace

BENCHMARK_MAIN();
