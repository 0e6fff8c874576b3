// The paint workshop's save: merge (read the 1024 x 1024 canvas back, make
// it the backing, drop the stamps) plus the quality-75 JPEG and the atomic
// write, with 300 fresh dabs on the canvas each time. Timed in the same loop
// as one bare TurboJPEG encode of a picture of the same size, so the ratio
// says what the workshop adds to the unavoidable encode on any machine.
// "ours" is what the frame loop waits for: merge, encode (one encoder with
// its output buffer kept between saves) and the hand-off of the bytes to the
// background write; the write itself (write, two syncs, rename) is timed
// apart, as the wait until the file is on disk. "before" is the save as it
// was, in the same run: merge, a fresh encoder per save and the whole
// durable write on the calling thread.
#include <benchmark/benchmark.h>
#include <turbojpeg.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <optional>

#include "content/garage/GarageBuild.h"
#include "content/garage/GarageScene.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/Platform.h"
#include "engine/render/Camera.h"
#include "engine/scene/Runtime.h"
#include "engine/io/FileIO.h"
#include "engine/io/ImageCodec.h"
#include "game/garage/PaintedTextureFile.h"
#include "game/garage/TexturePainter.h"

namespace {

using Clock = std::chrono::steady_clock;

double msSince(Clock::time_point t) { return std::chrono::duration<double, std::milli>(Clock::now() - t).count(); }

// The save as it was: merge, an encoder made for this one picture, the durable write here.
bool saveTheOldWay(TexturePainter& painter, const std::filesystem::path& file) {
    if (!painter.SaveTexture(false)) return false;
    const eng::Image& img = painter.baseMaterial->mainTexture->image();
    tjhandle tj = tjInitCompress();
    unsigned char* buf = nullptr;
    unsigned long size = 0;
    const int rc = tjCompress2(tj, img.pixels.data(), img.width, img.width * img.channels, img.height,
                               img.channels == 4 ? TJPF_RGBA : TJPF_RGB, &buf, &size, TJSAMP_420, paintfile::kJpegQuality, 0);
    std::vector<std::uint8_t> jpeg;
    if (rc == 0 && buf) jpeg.assign(buf, buf + size);
    tjFree(buf);
    tjDestroy(tj);
    return !jpeg.empty() && eng::writeFileAtomic(file, jpeg);
}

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

    double ours = 0, bare = 0, settle = 0, before = 0;
    long n = 0;
    std::uint32_t seed = 7;
    auto dabs = [&] {
        painter->saving = false;
        for (int i = 0; i < 300; ++i) {
            seed = seed * 1664525u + 1013904223u;
            painter->brushColor = {float(seed >> 24) / 255.f, float((seed >> 16) & 255) / 255.f, 0.6f, 1};
            painter->DoActionAt({160.f + float(seed % 320), 120.f + float((seed >> 9) % 240)});
        }
        rt.step(1.f / 60);  // the canvas camera films the dabs
        r.finish();
    };
    for (auto _ : state) {
        state.PauseTiming();
        dabs();
        state.ResumeTiming();

        auto t = Clock::now();
        const bool saved = painter->SaveTextureOnHDD(dir / "Car1.jpg");
        ours += msSince(t);
        benchmark::DoNotOptimize(saved);
        // The durable write, off the frame loop.
        t = Clock::now();
        paintfile::waitForSave();
        settle += msSince(t);
        if (paintfile::saveResult() != std::optional<bool>(true)) state.SkipWithError("the background save failed");

        // The same picture encoded once by TurboJPEG alone.
        const eng::Image& img = painter->baseMaterial->mainTexture->image();
        t = Clock::now();
        unsigned char* buf = nullptr;
        unsigned long size = 0;
        tjCompress2(tj, img.pixels.data(), img.width, img.width * img.channels, img.height, img.channels == 4 ? TJPF_RGBA : TJPF_RGB, &buf,
                    &size, TJSAMP_420, 75, 0);
        bare += msSince(t);
        tjFree(buf);

        // The old save of fresh dabs.
        state.PauseTiming();
        dabs();
        state.ResumeTiming();
        t = Clock::now();
        const bool oldSaved = saveTheOldWay(*painter, dir / "Old.jpg");
        before += msSince(t);
        benchmark::DoNotOptimize(oldSaved);
        ++n;
    }
    tjDestroy(tj);
    std::filesystem::remove_all(dir);
    state.counters["ours_ms"] = ours / double(n);
    state.counters["bare_encode_ms"] = bare / double(n);
    state.counters["ours_per_bare"] = ours / bare;
    state.counters["background_write_ms"] = settle / double(n);
    state.counters["before_ms"] = before / double(n);
    state.counters["before_per_bare"] = before / bare;
    std::printf("%s\n", where == 1 ? "file in memory (/dev/shm):" : "file on disk (temp folder):");
    std::printf("paint save (merge + JPEG + hand-off of the write, 1024x1024): ours %.2f ms, one bare TurboJPEG encode %.2f ms, ratio %.2f\n",
                ours / double(n), bare / double(n), ours / bare);
    std::printf("  then the background write until the file is on disk (write + 2 syncs + rename) %.2f ms more\n", settle / double(n));
    std::printf("  before (merge, fresh encoder and the whole write on the calling thread): %.2f ms, ratio %.2f\n", before / double(n), before / bare);
    platform.detach();
}
BENCHMARK(BM_PaintSave_MergeAndWrite1024)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace

BENCHMARK_MAIN();
