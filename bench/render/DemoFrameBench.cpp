// The demo scene's frame at 1280x720 off screen on the software rasteriser:
// CPU time per finished frame, draw calls and triangles. The baseline is the
// same runtime with nothing to draw (the camera culls every layer, the UI is
// hidden), timed in the same loop, so `ratio` survives a noisy machine.
#include "bench/common/AllocationCounter.h"
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "content/demo/DemoScene.h"
#include "engine/audio/AudioSystem.h"
#include "engine/platform/Platform.h"
#include "engine/render/Camera.h"
#include "engine/scene/Runtime.h"
#include "engine/ui/UiSystem.h"


namespace {

using Clock = std::chrono::steady_clock;

struct Toggle {
    eng::Camera* camera;
    eng::GameObject* canvas;
    eng::GameObject* hud;
    void set(bool full) {
        camera->cullingMask = full ? 0xFFFFFFFFu : 0u;
        camera->clearFlags = full ? eng::CameraClear::Skybox : eng::CameraClear::SolidColor;
        canvas->SetActive(full);
        hud->SetActive(full);
    }
};

double timedFrame(eng::Runtime& rt, eng::Renderer& r) {
    auto t0 = Clock::now();
    rt.step(1.f / 60.f);
    r.finish();
    return std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
}

void BM_DemoFrame1280x720(benchmark::State& state) {
    eng::Runtime rt;
    eng::Platform platform;
    if (!platform.open({eng::PlatformMode::Offscreen, 1280, 720, "", false, 0, false})) {
        state.SkipWithError("no off-screen GL context");
        return;
    }
    platform.attach(rt);
    eng::UiSystem ui;
    eng::AudioSystem audio(eng::AudioSystem::Output::Silent);
    eng::registerDemoScene(rt);
    rt.loadSceneNow(eng::kDemoSceneName);
    Toggle toggle{eng::Camera::main(), eng::GameObject::Find("Demo Canvas"), eng::GameObject::Find("Demo HUD")};
    rt.runFrames(10, 1.f / 60.f);  // uploads and glyph rasterising out of the way
    eng::Renderer& r = platform.renderer();

    double demoMs = 0, baseMs = 0;
    long allocations = 0, emptyAllocations = 0;
    int frames = 0;
    eng::RenderStats stats;
    for (auto _ : state) {
        toggle.set(true);
        long before = bench::allocationCount();
        double ms = timedFrame(rt, r);
        allocations += bench::allocationCount() - before;
        stats = r.stats();
        state.SetIterationTime(ms / 1000.0);
        demoMs += ms;
        toggle.set(false);
        before = bench::allocationCount();
        baseMs += timedFrame(rt, r);
        emptyAllocations += bench::allocationCount() - before;
        ++frames;
    }
    if (frames == 0) return;
    state.counters["draw_calls"] = stats.drawCalls;
    state.counters["triangles"] = double(stats.triangles);
    state.counters["demo_ms"] = demoMs / frames;
    state.counters["empty_ms"] = baseMs / frames;
    state.counters["ratio"] = baseMs > 0 ? demoMs / baseMs : 0;
    state.counters["allocs_per_frame"] = double(allocations) / frames;
    state.counters["allocs_empty"] = double(emptyAllocations) / frames;
    std::printf("demo frame %.2f ms, empty frame %.2f ms (x%.2f), %d draw calls, %zu triangles, %.1f allocations a frame (%.1f empty)\n",
                demoMs / frames, baseMs / frames, baseMs > 0 ? demoMs / baseMs : 0.0, stats.drawCalls, stats.triangles,
                double(allocations) / frames, double(emptyAllocations) / frames);
}
BENCHMARK(BM_DemoFrame1280x720)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(1.0);

}  // namespace

BENCHMARK_MAIN();
