// City generation, minimap drawing and the traffic logic of one city frame.
// Traffic figures are per 0.02 s step: occupancy rebuild plus every car's lane
// follower, with a bare loop stepping the same cars on fixed commands as the baseline.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "content/city/CityLayout.h"
#include "content/city/MinimapRenderer.h"
#include "packages/traffic/LaneFollower.h"
#include "packages/traffic/LaneGraphBuilder.h"
#include "packages/traffic/SpawnPlacement.h"
#include "tests/packages/traffic/KinematicCar.h"

namespace {

const city::CityLayout& benchCity() {
    static const city::CityLayout c = city::generateCity(20261222);
    return c;
}

void BM_GenerateCity(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(city::generateCity(std::uint64_t(state.iterations()) + 1));
}
BENCHMARK(BM_GenerateCity)->Unit(benchmark::kMillisecond);

void BM_BuildLaneGraph(benchmark::State& state) {
    auto input = benchCity().roads.toGraphInput();
    for (auto _ : state) benchmark::DoNotOptimize(traffic::buildLaneGraph(input));
    state.counters["lanes"] = double(benchCity().lanes.laneCount());
}
BENCHMARK(BM_BuildLaneGraph)->Unit(benchmark::kMillisecond);

void BM_RenderMinimap(benchmark::State& state) {
    city::MinimapStyle style;
    style.size = int(state.range(0));
    for (auto _ : state) benchmark::DoNotOptimize(city::renderMinimap(benchCity(), style));
}
BENCHMARK(BM_RenderMinimap)->Arg(512)->Arg(1024)->Unit(benchmark::kMillisecond);

void BM_NearestLane(benchmark::State& state) {
    const auto& c = benchCity();
    eng::Random r(3);
    for (auto _ : state) {
        eng::Vec3 p{r.range(-1200.f, 1200.f), 40.f, r.range(-1200.f, 1200.f)};
        benchmark::DoNotOptimize(c.lanes.nearest(p, 60.f));
    }
}
BENCHMARK(BM_NearestLane);

void BM_SpawnPlacement(benchmark::State& state) {
    const auto& c = benchCity();
    eng::Random r(5);
    traffic::SpawnQuery q;
    for (auto _ : state) {
        q.center = q.eye = {r.range(-600.f, 600.f), 40.f, r.range(-600.f, 600.f)};
        benchmark::DoNotOptimize(traffic::findSpawnPlaces(c.lanes, q, 2, r));
    }
}
BENCHMARK(BM_SpawnPlacement)->Unit(benchmark::kMicrosecond);

struct Fleet {
    std::vector<std::unique_ptr<traffic::LaneFollower>> followers;
    std::vector<traffic::testing::KinematicCar> cars;
    std::vector<traffic::CarOnLane> reports;
    traffic::LaneOccupancy occupancy;
    float time = 0;

    Fleet(const city::CityLayout& c, int count) {
        eng::Random r(9);
        for (int i = 0; i < count; ++i) {
            const auto& sp = c.places.spawnPoints[std::size_t(i) % c.places.spawnPoints.size()];
            auto at = c.lanes.nearest(sp.position + eng::Vec3{0, 0, float(i / int(c.places.spawnPoints.size())) * 12.f}, 30.f, true);
            followers.push_back(std::make_unique<traffic::LaneFollower>(c.lanes, i, 100 + i));
            followers.back()->place(at->lane, at->along);
            traffic::testing::KinematicCar car;
            car.position = at->point;
            car.yawDegrees = std::atan2(at->direction.x, at->direction.z) * eng::kRad2Deg;
            car.speed = 8.f;
            cars.push_back(car);
        }
        // Let the traffic settle into its normal rhythm before measuring.
        for (int k = 0; k < 500; ++k) step(c);
    }
    void step(const city::CityLayout& c) {
        const float dt = 0.02f;
        reports.clear();
        for (std::size_t i = 0; i < cars.size(); ++i) reports.push_back(followers[i]->report(cars[i].speed));
        occupancy.rebuild(c.lanes, reports);
        for (std::size_t i = 0; i < cars.size(); ++i) cars[i].step(followers[i]->update(cars[i].pose(), cars[i].speed, occupancy, time), dt);
        time += dt;
    }
};

void BM_TrafficLogicStep(benchmark::State& state) {
    const auto& c = benchCity();
    Fleet fleet(c, int(state.range(0)));
    for (auto _ : state) fleet.step(c);
    state.counters["cars"] = double(state.range(0));
}
BENCHMARK(BM_TrafficLogicStep)->Arg(8)->Arg(50)->Arg(100)->Unit(benchmark::kMicrosecond);

// Baseline: the same cars moved on fixed commands, no lane logic.
void BM_BareCarStep(benchmark::State& state) {
    std::vector<traffic::testing::KinematicCar> cars(std::size_t(state.range(0)));
    traffic::DriveCommand cmd{0.05f, 0.3f, 0.f};
    for (auto _ : state) {
        for (auto& car : cars) car.step(cmd, 0.02f);
        benchmark::DoNotOptimize(cars.data());
    }
}
BENCHMARK(BM_BareCarStep)->Arg(8)->Arg(50)->Arg(100)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
