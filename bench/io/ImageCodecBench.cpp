// Encode and decode of a 1024 x 1024 picture: JPEG at quality 75 (RGB) and PNG (RGB).
#include <benchmark/benchmark.h>

#include "BenchPicture.h"
#include "engine/io/ImageCodec.h"

namespace {
void BM_JpegEncode(benchmark::State& state) {
    const auto img = paintedTexture(3);
    std::size_t bytes = 0;
    for (auto _ : state) bytes = eng::encodeJpeg(img, 75).size();
    state.counters["file_KiB"] = double(bytes) / 1024.0;
}
BENCHMARK(BM_JpegEncode)->Unit(benchmark::kMillisecond);

void BM_JpegDecode(benchmark::State& state) {
    const auto file = eng::encodeJpeg(paintedTexture(3), 75);
    for (auto _ : state) benchmark::DoNotOptimize(eng::decodeJpeg(file).image.pixels.data());
}
BENCHMARK(BM_JpegDecode)->Unit(benchmark::kMillisecond);

void BM_PngEncode(benchmark::State& state) {
    const auto img = paintedTexture(3);
    std::size_t bytes = 0;
    for (auto _ : state) bytes = eng::encodePng(img).size();
    state.counters["file_KiB"] = double(bytes) / 1024.0;
}
BENCHMARK(BM_PngEncode)->Unit(benchmark::kMillisecond);

void BM_PngDecode(benchmark::State& state) {
    const auto file = eng::encodePng(paintedTexture(3));
    for (auto _ : state) benchmark::DoNotOptimize(eng::decodePng(file).image.pixels.data());
}
BENCHMARK(BM_PngDecode)->Unit(benchmark::kMillisecond);
}  // namespace
