// CPU time of one city frame (traffic logic and physics, no drawing) with 8,
// 50 and 100 traffic cars, against a bare Bullet world stepping the same
// number of plain raycast vehicles on the same ground, interleaved frame by
// frame in the same run. Prints ours, bare, ours/bare, how many cars are
// real (near the player, on physics wheels) and the heap allocations of a
// city frame. Far traffic moves without wheels, so the city can be cheaper
// than the bare world.
#include "bench/common/AllocationCounter.h"
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <vector>

#include "bench/citylogic/BareVehicleWorld.h"
#include "bench/citylogic/CityFrameWorld.h"


namespace {

using Clock = std::chrono::steady_clock;

void BM_CityFrame(benchmark::State& state) {
    const int cars = int(state.range(0));
    bench::CityFrameWorld city(cars);
    std::vector<eng::Vec3> places;
    std::vector<float> yaws;
    city.carPlaces(places, yaws);
    bench::BareVehicleWorld bare(bench::CityFrameWorld::ground(), places, yaws);
    for (int i = 0; i < 50; ++i) bare.step(0.02f);  // settle on the suspension

    double ours = 0, baseline = 0;
    long frames = 0, allocations = 0, real = 0;
    for (auto _ : state) {
        const long before = bench::allocationCount();
        auto t0 = Clock::now();
        city.frame();
        auto t1 = Clock::now();
        allocations += bench::allocationCount() - before;
        bare.step(0.02f);
        auto t2 = Clock::now();
        const double o = std::chrono::duration<double>(t1 - t0).count();
        ours += o;
        baseline += std::chrono::duration<double>(t2 - t1).count();
        real += city.realCars();
        ++frames;
        state.SetIterationTime(o);
    }
    if (frames == 0) return;
    state.counters["cars"] = double(city.liveCars());
    state.counters["real"] = double(real) / double(frames);
    state.counters["ours_us"] = ours / double(frames) * 1e6;
    state.counters["bare_us"] = baseline / double(frames) * 1e6;
    state.counters["ours/bare"] = baseline > 0 ? ours / baseline : 0;
    state.counters["allocs/frame"] = double(allocations) / double(frames);
}

BENCHMARK(BM_CityFrame)->Arg(8)->Arg(50)->Arg(100)->UseManualTime()->Unit(benchmark::kMicrosecond)->MinTime(2.0);

}  // namespace

BENCHMARK_MAIN();
