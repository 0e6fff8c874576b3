// The painter's save: JPEG encode (quality 75, 1024 x 1024 RGB) plus the
// atomic file write. Target: under 15 ms. Interleaved with a bare baseline
// (TurboJPEG called directly, then write + fsync + rename by hand) so the
// ratio shows what our layer costs on top, whatever the machine's mood.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <turbojpeg.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>

#include "BenchPicture.h"
#include "engine/io/FileIO.h"
#include "engine/io/ImageCodec.h"

namespace {
using Clock = std::chrono::steady_clock;

double msSince(Clock::time_point t) { return std::chrono::duration<double, std::milli>(Clock::now() - t).count(); }

void bareSave(tjhandle tj, const eng::Image& img, const std::filesystem::path& file) {
    unsigned char* buf = nullptr;
    unsigned long size = 0;
    tjCompress2(tj, img.pixels.data(), img.width, img.width * 3, img.height, TJPF_RGB, &buf, &size, TJSAMP_420, 75, 0);
    const auto temp = file.string() + ".tmp";
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd >= 0) {
        benchmark::DoNotOptimize(::write(fd, buf, size));
        ::fsync(fd);
        ::close(fd);
        std::rename(temp.c_str(), file.c_str());
    }
    tjFree(buf);
}

void BM_PainterSave_EncodeJpegAndWrite(benchmark::State& state) {
    const auto dir = std::filesystem::temp_directory_path() / ("bench-io-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const auto img = paintedTexture(3);
    tjhandle tj = tjInitCompress();
    double ours = 0, bare = 0;
    for (auto _ : state) {
        auto t = Clock::now();
        eng::writeFileAtomic(dir / "ours.jpg", eng::encodeJpeg(img, 75));
        ours += msSince(t);
        t = Clock::now();
        bareSave(tj, img, dir / "bare.jpg");
        bare += msSince(t);
    }
    tjDestroy(tj);
    std::filesystem::remove_all(dir);
    const double n = double(state.iterations());
    state.counters["ours_ms"] = ours / n;
    state.counters["bare_ms"] = bare / n;
    state.counters["ours_per_bare"] = ours / bare;
    state.counters["target_ms"] = 15;
    std::printf("painter save: ours %.2f ms, bare %.2f ms, ratio %.2f, target < 15 ms: %s\n", ours / n, bare / n, ours / bare,
                ours / n < 15 ? "met" : "MISSED");
}
BENCHMARK(BM_PainterSave_EncodeJpegAndWrite)->Unit(benchmark::kMillisecond)->Iterations(40);
}  // namespace
