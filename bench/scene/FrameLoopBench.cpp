// Cost of the frame loop itself: 1 000 objects with one behaviour each,
// against a bare loop making the same virtual calls (the baseline).
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/scene/Runtime.h"

namespace {
constexpr int kObjects = 1000;

struct Spinner : eng::Behaviour {
    float angle = 0;
    void Update() override { angle += eng::Time::deltaTime(); }
};

struct PlainBase {
    virtual ~PlainBase() = default;
    virtual void update(float dt) = 0;
};
struct PlainSpinner : PlainBase {
    float angle = 0;
    void update(float dt) override { angle += dt; }
};

void BM_FrameLoop1000Behaviours(benchmark::State& state) {
    eng::Runtime rt;
    for (int i = 0; i < kObjects; ++i) eng::GameObject::Create("o")->AddComponent<Spinner>();
    rt.step(1.f / 60.f);
    for (auto _ : state) rt.step(1.f / 60.f);
    state.SetItemsProcessed(state.iterations() * kObjects);
}
BENCHMARK(BM_FrameLoop1000Behaviours);

// Baseline: what the same updates cost with no engine around them.
void BM_BareVirtualLoop1000(benchmark::State& state) {
    std::vector<std::unique_ptr<PlainBase>> objs;
    for (int i = 0; i < kObjects; ++i) objs.push_back(std::make_unique<PlainSpinner>());
    for (auto _ : state) {
        for (auto& o : objs) o->update(1.f / 60.f);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kObjects);
}
BENCHMARK(BM_BareVirtualLoop1000);
}  // namespace

// 7 000 behaviours, two thirds of them in switched-off objects (a city with
// its decoration culled), against the same loop holding only the live third:
// a switched-off behaviour should cost next to nothing. Read the ratio of the
// two figures; the goal is at most 1.2.
struct CulledSpinner : eng::Behaviour {
    float angle = 0;
    void Update() override { angle += eng::Time::deltaTime(); }
    void LateUpdate() override { angle *= 0.999f; }
    void FixedUpdate() override { angle += 0.001f; }
};

void fillCity(int live, int culled) {
    eng::GameObject* district = eng::GameObject::Create("CulledDistrict");
    for (int i = 0; i < culled; ++i) {
        // Two levels deep, as props under their tile.
        eng::GameObject* tile = eng::GameObject::Create("Tile", district);
        eng::GameObject::Create("Prop", tile)->AddComponent<CulledSpinner>();
    }
    district->SetActive(false);
    for (int i = 0; i < live; ++i) eng::GameObject::Create("Live")->AddComponent<CulledSpinner>();
}

void BM_FrameLoop7000TwoThirdsSwitchedOff(benchmark::State& state) {
    eng::Runtime rt;
    fillCity(2334, 4666);
    rt.step(1.f / 60.f);
    for (auto _ : state) rt.step(1.f / 60.f);
    state.counters["live"] = double(rt.passSize(eng::Behaviour::kUpdate));
}
BENCHMARK(BM_FrameLoop7000TwoThirdsSwitchedOff);

void BM_FrameLoopOnlyTheLiveThird(benchmark::State& state) {
    eng::Runtime rt;
    fillCity(2334, 0);
    rt.step(1.f / 60.f);
    for (auto _ : state) rt.step(1.f / 60.f);
    state.counters["live"] = double(rt.passSize(eng::Behaviour::kUpdate));
}
BENCHMARK(BM_FrameLoopOnlyTheLiveThird);
