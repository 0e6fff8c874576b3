// Cost of one 0.02 s physics step in our world against a bare Bullet world
// stepping the same ground, the same count of plain raycast vehicles and the
// same boxes, interleaved in the same run. Prints ours, bare and ours/bare,
// and the heap allocations our step makes (steady state should make none).
#include "bench/common/AllocationCounter.h"
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>

#include "bench/physics/BareBulletWorld.h"
#include "bench/physics/BenchScenes.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "engine/scene/Runtime.h"


namespace {

using namespace eng;
using bench::GroundMesh;

class OurWorld {
public:
    OurWorld(const GroundMesh& ground, int cars, int boxes, int blocks) {
        GameObject* g = GameObject::Create("Ground");
        auto mesh = std::make_shared<CollisionMesh>();
        mesh->vertices = ground.vertices;
        mesh->indices = ground.indices;
        g->AddComponent<MeshCollider>()->setSharedMesh(mesh);
        for (int i = 0; i < cars; ++i) addCar(bench::carStart(i, cars));
        for (int i = 0; i < blocks; ++i) {
            GameObject* b = GameObject::Create("Block");
            b->transform().setPosition(bench::blockAt(i, blocks));
            b->AddComponent<BoxCollider>()->setSize({2, 2, 2});
        }
        for (int i = 0; i < boxes; ++i) {
            GameObject* b = GameObject::Create("Box");
            b->transform().setPosition(bench::boxStart(i, boxes));
            b->AddComponent<BoxCollider>();
            b->AddComponent<Rigidbody>()->setMass(20);
        }
    }
    void step() { world_.physicsStep(0.02f); }
    int awake() const { return world_.awakeBodyCount(); }

private:
    void addCar(const Vec3& at) {
        GameObject* car = GameObject::Create("Car");
        car->transform().setPosition(at);
        car->AddComponent<BoxCollider>()->setSize(bench::kChassisHalf * 2.f);
        auto* rb = car->AddComponent<Rigidbody>();
        rb->setMass(bench::kCarMass);
        rb->setDrag(0.05f);
        const float zs[2] = {bench::kWheelFrontZ, bench::kWheelRearZ};
        for (int w = 0; w < 4; ++w) {
            GameObject* wg = GameObject::Create("Wheel", car);
            wg->transform().setLocalPosition({(w % 2 ? 1.f : -1.f) * bench::kWheelX, bench::kWheelY, zs[w / 2]});
            auto* wc = wg->AddComponent<WheelCollider>();
            wc->radius = bench::kWheelRadius;
            wc->suspensionDistance = bench::kSuspension;
            if (w < 2) wc->steerAngle = bench::kSteerDegrees;
            else wc->motorTorque = bench::kDriveTorque;
        }
    }

    Runtime rt_;
    PhysicsWorld world_;
};

using Clock = std::chrono::steady_clock;

void StepOursAgainstBare(benchmark::State& state, int cars, int boxes, int blocks) {
    const GroundMesh ground = bench::makeGround(100, 400);  // 20 000 triangles
    OurWorld ours(ground, cars, boxes, blocks);
    bench::BareBulletWorld bare(ground, cars, boxes, blocks);
    for (int i = 0; i < 200; ++i) {  // land, settle, let what can sleep fall asleep
        ours.step();
        bare.step(0.02f);
    }
    double oursNs = 0, bareNs = 0;
    long allocations = 0, steps = 0;
    for (auto _ : state) {
        // Alternate the order so neither side always runs with a warm cache.
        const bool oursFirst = (steps & 1) == 0;
        for (int k = 0; k < 2; ++k) {
            const auto t0 = Clock::now();
            if ((k == 0) == oursFirst) {
                const long a0 = bench::allocationCount();
                ours.step();
                allocations += bench::allocationCount() - a0;
                oursNs += double(std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now() - t0).count());
            } else {
                bare.step(0.02f);
                bareNs += double(std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now() - t0).count());
            }
        }
        ++steps;
    }
    state.counters["ours_us"] = oursNs / double(steps) / 1000.0;
    state.counters["bare_us"] = bareNs / double(steps) / 1000.0;
    state.counters["ours/bare"] = oursNs / bareNs;
    state.counters["allocs/step"] = double(allocations) / double(steps);
    state.counters["awake_ours"] = ours.awake();
    state.counters["awake_bare"] = bare.awakeBodies();
}

BENCHMARK_CAPTURE(StepOursAgainstBare, car_x1, 1, 0, 0)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(StepOursAgainstBare, car_x8, 8, 0, 0)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(StepOursAgainstBare, car_x100, 100, 0, 0)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(StepOursAgainstBare, car_x1_boxes_x100_may_sleep, 1, 100, 0)->Unit(benchmark::kMicrosecond);
// Static scenery is told of moves by its transforms, never polled: a city's
// 800 static colliders should cost a step next to nothing beside car_x8.
BENCHMARK_CAPTURE(StepOursAgainstBare, car_x8_static_blocks_x800, 8, 0, 800)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(StepOursAgainstBare, car_x8_static_blocks_x5000, 8, 0, 5000)->Unit(benchmark::kMicrosecond);

// How evenly a body at constant speed moves on screen: 60 Hz frames over
// 50 Hz steps, the distance it is drawn moving from frame to frame. Without
// interpolation one frame in six repeats the pose (least 0); with it every
// frame moves the same. Figures in millimetres, from the render pass.
struct DrawnPoseProbe : EngineModule {
    const Transform* watched = nullptr;
    Vec3 last{0};
    bool have = false;
    double least = 1e9, most = 0;
    void render() override {
        const Vec3 p = watched->position();
        if (have) {
            const double d = double(glm::length(p - last)) * 1000.0;
            least = std::min(least, d);
            most = std::max(most, d);
        }
        last = p;
        have = true;
    }
};

void DrawnStepSpread(benchmark::State& state, RigidbodyInterpolation mode) {
    Runtime rt;
    PhysicsWorld world;
    rt.addModule(&world);
    GameObject* g = GameObject::Create("Mover");
    g->AddComponent<BoxCollider>();
    auto* rb = g->AddComponent<Rigidbody>();
    rb->setUseGravity(false);
    rb->setInterpolation(mode);
    rb->setVelocity({20, 0, 0});  // 72 km/h: 333 mm per 60 Hz frame
    DrawnPoseProbe probe;
    probe.watched = &g->transform();
    rt.addModule(&probe);
    rt.runFrames(3, 1.f / 60.f);
    probe.least = 1e9;
    probe.most = 0;
    for (auto _ : state) rt.step(1.f / 60.f);
    state.counters["least_mm"] = probe.least;
    state.counters["most_mm"] = probe.most;
    state.counters["spread_mm"] = probe.most - probe.least;
    rt.removeModule(&probe);
}

BENCHMARK_CAPTURE(DrawnStepSpread, none, RigidbodyInterpolation::None)->Iterations(600)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(DrawnStepSpread, interpolate, RigidbodyInterpolation::Interpolate)->Iterations(600)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
