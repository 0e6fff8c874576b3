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
