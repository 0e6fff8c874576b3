// What a fleeing suspect's driver costs per physics step, its six obstacle
// rays into the city's colliders included, beside what one ordinary traffic
// car costs (its lane follower), both measured in the same run on the same
// city, interleaved step by step. Only the cars' own work is timed: the
// driver's frame (navigation, rays, smoothing, recovery), its speed cap and
// the car's physics step for the suspect; the lane follower's update and the
// car's physics step for the traffic car. Prints both and fleeing/traffic.
#include <benchmark/benchmark.h>

#include <chrono>

#include "content/freeflight/CityAssets.h"
#include "content/freeflight/CityLayoutCache.h"
#include "content/freeflight/FreeFlightCity.h"
#include "content/pursuit/ArrestCheckpoints.h"
#include "content/trafficcars/TrafficCarAssets.h"
#include "engine/core/Time.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Assets.h"
#include "engine/scene/Runtime.h"
#include "game/core/Config.h"
#include "game/traffic/ArrestAiController.h"
#include "game/traffic/TSSimpleCar.h"
#include "game/traffic/TrafficCarAI.h"
#include "game/traffic/TrafficNavigation.h"
#include "packages/traffic/LaneOccupancy.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr float kStep = eng::Time::fixedDeltaTime;

class ChaseWorld {
public:
    ChaseWorld() {
        Config::ResetToInitialValues();
        rt_.addModule(&physics_);
        content::registerCityAssets();
        content::registerTrafficCarAssets();
        rt_.registerScene("Chase", 0, [] {
            eng::GameObject::Create("Player");
            content::buildFreeFlightCity(content::cityLayout());
        });
        rt_.loadSceneNow("Chase");
        content::wireArrestCheckpoints(content::cityLayout());
        const auto& lanes = content::cityLayout().lanes;
        // Two saloons on the same long street, 60 m apart.
        const auto start = lanes.nearest({-180, 40, -1042}, 10.f, true);
        traffic_ = car(start->lane, start->along, 1);
        suspect_ = car(start->lane, start->along + 60.f, 2);
        rt_.runFrames(3, kStep);
        traffic_->MakeItReal(true);
        suspect_->SetArrestStatus(Config::ArrestStatusType::Run);
        // From here on the benchmark calls the cars' work itself.
        traffic_->setEnabled(false);
        suspect_->setEnabled(false);
        driver_ = suspect_->arrestAI.get();
        driver_->setEnabled(false);
        for (int i = 0; i < 150; ++i) {
            traffic();
            fleeing();
            rt_.runFrames(1, kStep);
        }
    }

    // One physics step of each car's own work.
    void fleeing() {
        driver_->Update();
        driver_->FixedUpdate();
        suspect_->FixedUpdate();
    }
    void traffic() {
        trafficAI_->drive(occupancy_, eng::Time::time(), kStep);
        traffic_->FixedUpdate();
    }
    void advance() {
        reports_.assign(1, trafficAI_->report());
        occupancy_.rebuild(content::cityLayout().lanes, reports_);
        rt_.runFrames(1, kStep);
    }

private:
    TSSimpleCar* car(int lane, float along, int id) {
        const auto& lanes = content::cityLayout().lanes;
        const eng::Vec3 at = lanes.pointAt(lane, along), dir = lanes.directionAt(lane, along);
        eng::Runtime::Batch batch;
        eng::GameObject* obj = eng::Instantiate(*eng::Assets::LoadPrefab("trafficcar/Saloon"), at + eng::Vec3(0, 0.2f, 0),
                                                eng::eulerToQuat({0, std::atan2(dir.x, dir.z) * eng::kRad2Deg, 0}));
        auto* ai = obj->GetComponent<TrafficCarAI>();
        ai->ID = id;
        ai->resetMotion(at);
        obj->GetComponent<TrafficNavigation>()->bind(lanes, id, 7u + std::uint64_t(id), lane, along);
        if (id == 1) trafficAI_ = ai;
        return obj->GetComponent<TSSimpleCar>();
    }

    eng::Runtime rt_;
    eng::PhysicsWorld physics_;
    TSSimpleCar* traffic_ = nullptr;
    TSSimpleCar* suspect_ = nullptr;
    TrafficCarAI* trafficAI_ = nullptr;
    ArrestAiController* driver_ = nullptr;
    traffic::LaneOccupancy occupancy_;
    std::vector<traffic::CarOnLane> reports_;
};

void FleeingDriverAgainstTrafficCar(benchmark::State& state) {
    ChaseWorld world;
    double fleeingNs = 0, trafficNs = 0;
    long n = 0;
    for (auto _ : state) {
        const bool fleeingFirst = (n & 1) == 0;
        for (int k = 0; k < 2; ++k) {
            const auto t0 = Clock::now();
            if ((k == 0) == fleeingFirst) {
                world.fleeing();
                fleeingNs += double(std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now() - t0).count());
            } else {
                world.traffic();
                trafficNs += double(std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now() - t0).count());
            }
        }
        world.advance();
        ++n;
    }
    if (n == 0) return;
    state.counters["fleeing_us"] = fleeingNs / double(n) / 1000.0;
    state.counters["traffic_us"] = trafficNs / double(n) / 1000.0;
    state.counters["fleeing/traffic"] = trafficNs > 0 ? fleeingNs / trafficNs : 0;
}

BENCHMARK(FleeingDriverAgainstTrafficCar)->Unit(benchmark::kMicrosecond)->Iterations(3000);

}  // namespace

BENCHMARK_MAIN();
