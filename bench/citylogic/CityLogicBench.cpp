// CPU time of one city frame (traffic logic and physics, no drawing) with 8,
// 50, 100 and 200 traffic cars, against a bare Bullet world stepping the same
// number of plain raycast vehicles on the same ground, interleaved frame by
// frame in the same run. Prints ours, bare, ours/bare, how many cars are
// real (near the player, on physics wheels) and the heap allocations of a
// city frame, then a summary: every count with its ratio to the bare world,
// the cost growth from 100 to 200 cars (linear is 2), the allocations per
// frame, the share of frames that allocate at all and the allocations per
// frame over the second half of the run (steady state, past the pools' warm-up). Far traffic moves without wheels, so the city can be cheaper than
// the bare world.
#include "bench/common/AllocationCounter.h"
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <vector>

#include "bench/citylogic/BareVehicleWorld.h"
#include "bench/citylogic/CityFrameWorld.h"

namespace {

using Clock = std::chrono::steady_clock;

struct CityFigures {
    int cars = 0;
    double real = 0, oursUs = 0, bareUs = 0, allocsPerFrame = 0, allocatingFrames = 0;
    double quietUs = 0;  // ours on the frames that allocated nothing (no car recycled)
    // Allocations per frame over the run's second half: what a pool still
    // takes for a new peak (more real cars at once than ever) fades out here.
    double lateAllocsPerFrame = 0;
};
// By requested car count; the last (longest) run of each count wins.
std::map<int, CityFigures>& figures() {
    static std::map<int, CityFigures> f;
    return f;
}

void BM_CityFrame(benchmark::State& state) {
    const int cars = int(state.range(0));
    bench::CityFrameWorld city(cars);
    std::vector<eng::Vec3> places;
    std::vector<float> yaws;
    city.carPlaces(places, yaws);
    bench::BareVehicleWorld bare(bench::CityFrameWorld::ground(), places, yaws);
    for (int i = 0; i < 50; ++i) bare.step(0.02f);  // settle on the suspension

    double ours = 0, baseline = 0, quiet = 0;
    long frames = 0, allocations = 0, allocating = 0, real = 0;
    std::vector<long> madeByFrame;  // filled outside the measured call
    madeByFrame.reserve(1 << 16);
    // BENCH_TRACE_ALLOCATIONS=1: the call stacks of the city frames' allocations go to stderr.
    const bool trace = std::getenv("BENCH_TRACE_ALLOCATIONS") != nullptr;
    for (auto _ : state) {
        const long before = bench::allocationCount();
        if (trace) bench::traceAllocations(true, 20);
        auto t0 = Clock::now();
        city.frame();
        auto t1 = Clock::now();
        if (trace) bench::traceAllocations(false);
        const long made = bench::allocationCount() - before;
        allocations += made;
        allocating += made > 0;
        madeByFrame.push_back(made);
        if (made == 0) quiet += std::chrono::duration<double>(t1 - t0).count();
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
    CityFigures f;
    f.cars = city.liveCars();
    f.real = double(real) / double(frames);
    f.oursUs = ours / double(frames) * 1e6;
    f.bareUs = baseline / double(frames) * 1e6;
    f.allocsPerFrame = double(allocations) / double(frames);
    f.allocatingFrames = double(allocating) / double(frames);
    f.quietUs = frames > allocating ? quiet / double(frames - allocating) * 1e6 : 0;
    const std::size_t half = madeByFrame.size() / 2;
    long late = 0;
    for (std::size_t i = half; i < madeByFrame.size(); ++i) late += madeByFrame[i];
    f.lateAllocsPerFrame = madeByFrame.size() > half ? double(late) / double(madeByFrame.size() - half) : 0;
    figures()[cars] = f;
    state.counters["cars"] = f.cars;
    state.counters["real"] = f.real;
    state.counters["ours_us"] = f.oursUs;
    state.counters["bare_us"] = f.bareUs;
    state.counters["ours/bare"] = f.bareUs > 0 ? f.oursUs / f.bareUs : 0;
    state.counters["allocs/frame"] = f.allocsPerFrame;
    state.counters["allocating_frames"] = f.allocatingFrames;
    state.counters["late_allocs/frame"] = f.lateAllocsPerFrame;
}

BENCHMARK(BM_CityFrame)->Arg(8)->Arg(50)->Arg(100)->Arg(200)->UseManualTime()->Unit(benchmark::kMicrosecond)->MinTime(2.0);

void printSummary() {
    const auto& all = figures();
    if (all.empty()) return;
    std::printf("\ncity frame against the bare Bullet world (goal: ours/bare <= 1, 200/100 <= 2.1, 0 allocs/frame)\n");
    // Allocating frames: the share of frames with any allocation (a car recycled, say).
    // quiet_us: ours on the frames that allocated nothing, i.e. without a car recycled.
    // late: allocations per frame over the second half of the run.
    std::printf("%8s %6s %7s %10s %10s %10s %10s %13s %11s %8s\n", "asked", "live", "real", "ours_us", "quiet_us", "bare_us",
                "ours/bare", "allocs/frame", "allocating", "late");
    for (const auto& [asked, f] : all)
        std::printf("%8d %6d %7.1f %10.1f %10.1f %10.1f %10.2f %13.3f %10.1f%% %8.3f\n", asked, f.cars, f.real, f.oursUs, f.quietUs,
                    f.bareUs, f.bareUs > 0 ? f.oursUs / f.bareUs : 0.0, f.allocsPerFrame, 100.0 * f.allocatingFrames,
                    f.lateAllocsPerFrame);
    auto a = all.find(100), b = all.find(200);
    if (a != all.end() && b != all.end() && a->second.oursUs > 0)
        std::printf("cost 200/100 cars: ours %.2f (quiet frames %.2f), bare %.2f\n", b->second.oursUs / a->second.oursUs,
                    a->second.quietUs > 0 ? b->second.quietUs / a->second.quietUs : 0.0,
                    a->second.bareUs > 0 ? b->second.bareUs / a->second.bareUs : 0.0);
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    printSummary();
    return 0;
}
