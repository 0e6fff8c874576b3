// The paint workshop's save: merge (read the 1024 x 1024 canvas back, make
// it the backing, drop the stamps) plus the quality-75 JPEG and the atomic
// write, with 300 fresh dabs on the canvas each time. Timed in the same loop
// as one bare TurboJPEG encode of a picture of the same size, so the ratio
// says what the workshop adds to the unavoidable encode on any machine, and
// as the durable write alone of the same bytes (write, two syncs and a
// rename: the disk's share, which no work on our side can shorten).
#include <benchmark/benchmark.h>
#include <turbojpeg.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>

#include "content/garage/GarageBuild.h"
#include "content/garage/GarageScene.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/Platform.h"
#include "engine/render/Camera.h"
#include "engine/scene/Runtime.h"
#include "engine/io/FileIO.h"
#include "game/garage/TexturePainter.h"

namespace {

using Clock = std::chrono::steady_clock;

double msSince(Clock::time_point t) { return std::chrono::duration<double, std::milli>(Clock::now() - t).count(); }

// A paintable square in front of the scene camera, textured 0..1 over its face.
eng::Camera* paintableSquare() {
    eng::GameObject* cam = eng::GameObject::Create("SceneCamera");
    cam->transform().setPosition({0, 0, -3});
    auto* c = cam->AddComponent<eng::Camera>();
    c->fieldOfView = 45;
    c->cullingMask = 0;  // only the canvas camera draws; the square needs no picture
    eng::GameObject* square = eng::GameObject::Create("Square");
    square->AddComponent<eng::MeshCollider>()->setMesh({{-1, 1, 0}, {1, 1, 0}, {1, -1, 0}, {-1, -1, 0}}, {0, 1, 2, 0, 2, 3},
                                                      {{0, 0}, {1, 0}, {1, 1}, {0, 1}});
    return c;
}

// Where the file goes: 0 the temp folder on disk (what a player's save costs),
// 1 a memory-backed folder, where syncing is free and only our work remains.
std::filesystem::path folderFor(int where) {
    const std::filesystem::path memory = "/dev/shm";
    std::error_code ec;
    const bool inMemory = where == 1 && std::filesystem::is_directory(memory, ec);
    return (inMemory ? memory : std::filesystem::temp_directory_path()) / ("bench-garage-" + std::to_string(::getpid()));
}

void BM_PaintSave_MergeAndWrite1024(benchmark::State& state) {
    eng::Runtime rt;
    eng::Platform platform;
    eng::PlatformOptions po;
    po.mode = eng::PlatformMode::Offscreen;
    po.width = 640;
    po.height = 480;
    po.fallBack = false;
    if (!platform.open(po)) {
        state.SkipWithError("no off-screen GL context");
        return;
    }
    platform.attach(rt);
    eng::PhysicsWorld physics;
    rt.addModule(&physics);
    content::registerGarageAssets();
    TexturePainter* painter = nullptr;
    {
        eng::Runtime::Batch batch;
        painter = content::garagebuild::buildPaintCanvas(paintableSquare());
    }
    rt.runFrames(3, 1.f / 60);
    painter->Init();
    const int where = int(state.range(0));
    const auto dir = folderFor(where);
    std::filesystem::create_directories(dir);
    tjhandle tj = tjInitCompress();
    eng::Renderer& r = platform.renderer();

    double ours = 0, bare = 0, disk = 0;
    long n = 0;
    std::uint32_t seed = 7;
    for (auto _ : state) {
        state.PauseTiming();
        painter->saving = false;
        for (int i = 0; i < 300; ++i) {
            seed = seed * 1664525u + 1013904223u;
            painter->brushColor = {float(seed >> 24) / 255.f, float((seed >> 16) & 255) / 255.f, 0.6f, 1};
            painter->DoActionAt({160.f + float(seed % 320), 120.f + float((seed >> 9) % 240)});
        }
        rt.step(1.f / 60);  // the canvas camera films the dabs
        r.finish();
        state.ResumeTiming();

        auto t = Clock::now();
        const bool saved = painter->SaveTextureOnHDD(dir / "Car1.jpg");
        ours += msSince(t);
        benchmark::DoNotOptimize(saved);

        // The same picture encoded once by TurboJPEG alone.
        const eng::Image& img = painter->baseMaterial->mainTexture->image();
        t = Clock::now();
        unsigned char* buf = nullptr;
        unsigned long size = 0;
        tjCompress2(tj, img.pixels.data(), img.width, img.width * img.channels, img.height, img.channels == 4 ? TJPF_RGBA : TJPF_RGB, &buf,
                    &size, TJSAMP_420, 75, 0);
        bare += msSince(t);
        tjFree(buf);

        // The same file written again on its own: what the disk takes of the save.
        const auto written = eng::readFile(dir / "Car1.jpg");
        t = Clock::now();
        const bool rewritten = written && eng::writeFileAtomic(dir / "Again.jpg", *written);
        disk += msSince(t);
        benchmark::DoNotOptimize(rewritten);
        ++n;
    }
    tjDestroy(tj);
    std::filesystem::remove_all(dir);
    state.counters["ours_ms"] = ours / double(n);
    state.counters["bare_encode_ms"] = bare / double(n);
    state.counters["ours_per_bare"] = ours / bare;
    state.counters["durable_write_ms"] = disk / double(n);
    state.counters["merge_encode_per_bare"] = (ours - disk) / bare;
    std::printf("%s\n", where == 1 ? "file in memory (/dev/shm):" : "file on disk (temp folder):");
    std::printf("paint save (merge + JPEG + atomic write, 1024x1024): ours %.2f ms, one bare TurboJPEG encode %.2f ms, ratio %.2f\n",
                ours / double(n), bare / double(n), ours / bare);
    std::printf("  of which the durable write alone (same bytes, write + 2 syncs + rename) %.2f ms; merge + encode %.2f ms, %.2f x the bare encode\n",
                disk / double(n), (ours - disk) / double(n), (ours - disk) / bare);
    platform.detach();
}
BENCHMARK(BM_PaintSave_MergeAndWrite1024)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace

BENCHMARK_MAIN();
