// How long each synthesised clip takes to build (they are built at load time).
#include <benchmark/benchmark.h>

#include "engine/audio/ClipSynth.h"

namespace {

void BM_Synth(benchmark::State& state, const eng::SynthClipInfo* info) {
    for (auto _ : state) benchmark::DoNotOptimize(info->make());
}

const int kRegistered = [] {
    for (const eng::SynthClipInfo& info : eng::synthCatalog())
        benchmark::RegisterBenchmark((std::string("ClipSynth/") + info.name).c_str(), BM_Synth, &info)
            ->Unit(benchmark::kMillisecond);
    return 0;
}();

}  // namespace

BENCHMARK_MAIN();
