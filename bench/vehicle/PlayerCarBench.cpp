// Cost of a 0.02 s frame with the player's police car driving at full
// throttle and steering (its whole vehicle model: powertrain, anti-roll,
// ground table, effects), alone and among 100 dynamic boxes, against a bare
// Bullet world with one plain raycast vehicle on the same ground, interleaved
// in the same run. Prints ours, bare and ours/bare.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

#include "bench/physics/BareBulletWorld.h"
#include "bench/physics/BenchScenes.h"
#include "content/cars/CarAssets.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Assets.h"
#include "engine/scene/Runtime.h"
#include "game/core/Config.h"
#include "game/vehicle/CarPhysics.h"
#include "game/vehicle/MyPlayerManager.h"

namespace {

using namespace eng;
using Clock = std::chrono::steady_clock;

class PlayerCarWorld {
public:
    PlayerCarWorld(const bench::GroundMesh& ground, int boxes) {
        rt_.addModule(&world_);
        content::registerCarAssets();
        GameObject* g = GameObject::Create("Ground");
        g->layer = 9;
        auto mesh = std::make_shared<CollisionMesh>();
        mesh->vertices = ground.vertices;
        mesh->indices = ground.indices;
        g->AddComponent<MeshCollider>()->setSharedMesh(mesh);
        for (int i = 0; i < boxes; ++i) {
            GameObject* b = GameObject::Create("Box");
            b->transform().setPosition(bench::boxStart(i, boxes));
            b->AddComponent<BoxCollider>();
            b->AddComponent<Rigidbody>()->setMass(20);
        }
        GameObject* player = Instantiate(*Assets::LoadPrefab("car/Car1"), bench::carStart(0, 1), quatIdentity());
        player->name = "Player";
        rt_.runFrames(2, 0.02f);
        player->GetComponent<MyPlayerManager>()->setEnabled(false);  // no input source in a benchmark
        car_ = player->GetComponent<CarPhysics>();
        car_->InputBreak(0);
    }
    void frame() {
        // Throttle and a slow weave, so the powertrain, tyres and effects all work.
        car_->InputMotor(1);
        car_->InputSteer((frames_++ / 100) % 2 ? 0.4f : -0.4f);
        rt_.runFrames(1, 0.02f);
    }

private:
    Runtime rt_;
    PhysicsWorld world_;
    CarPhysics* car_ = nullptr;
    long frames_ = 0;
};

void PlayerCarAgainstBare(benchmark::State& state, int boxes) {
    Config::ResetToInitialValues();
    const bench::GroundMesh ground = bench::makeGround(100, 400);
    PlayerCarWorld ours(ground, boxes);
    bench::BareBulletWorld bare(ground, 1, boxes);
    for (int i = 0; i < 200; ++i) {
        ours.frame();
        bare.step(0.02f);
    }
    double oursNs = 0, bareNs = 0;
    long n = 0;
    for (auto _ : state) {
        const bool oursFirst = (n & 1) == 0;
        for (int k = 0; k < 2; ++k) {
            const auto t0 = Clock::now();
            if ((k == 0) == oursFirst) {
                ours.frame();
                oursNs += double(std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now() - t0).count());
            } else {
                bare.step(0.02f);
                bareNs += double(std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now() - t0).count());
            }
        }
        ++n;
    }
    state.counters["ours_us"] = oursNs / double(n) / 1000.0;
    state.counters["bare_us"] = bareNs / double(n) / 1000.0;
    state.counters["ours/bare"] = oursNs / bareNs;
}

BENCHMARK_CAPTURE(PlayerCarAgainstBare, player_car, 0)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(PlayerCarAgainstBare, player_car_boxes_x100, 100)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
