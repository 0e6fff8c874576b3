// A screen of mixed Chinese and English labels, as the HUD and dialogs show
// them, through the whole UI frame (layout, glyph lookup, draw list). Three
// ways: immediate-mode labels laid out every frame, retained texts whose
// layout is kept, and the first frame with a cold glyph atlas. Counters:
// glyphs, 2D draw commands and vertices per frame; the retained/immediate
// time ratio is what caching the layout is worth. allocs/frame counts heap
// allocations in the steady state, which should be none.
#include "bench/common/AllocationCounter.h"
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/core/Screen.h"
#include "engine/render/DrawList2D.h"
#include "engine/scene/Runtime.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/immediate/Gui.h"
#include "engine/ui/retained/Canvas.h"
#include "engine/ui/retained/RectTransform.h"
#include "engine/ui/retained/Text.h"

using namespace eng;


namespace {

const std::vector<std::string> kLines = {
    "您没有足够的金币", "数据分析...", "奖励 : <color=lime>800</color>", "接受 <size=20>(17)</size>",
    "剩余时间 : <color=orange>01:30</color>", "总距离 : 1234.5 km", "最大速度 : 240 km/h", "90 km/h",
    "你太<color=orange>慢</color>了...", "不要掉进水里 !", "Police patrol: stop the red car", "质量：正常",
};
constexpr int kColumns = 3, kRows = 20;  // 60 labels on a 1280 x 720 screen

struct LabelWall : Behaviour {
    GUIStyle style{"bench"};
    LabelWall() {
        style.fontSize = 18;
        style.alignment = TextAnchor::MiddleLeft;
    }
    void OnGUI() override {
        for (int r = 0; r < kRows; ++r)
            for (int c = 0; c < kColumns; ++c)
                GUI::Label({float(c) * 420.f + 10.f, float(r) * 36.f, 410, 34},
                           kLines[std::size_t(r * kColumns + c) % kLines.size()], style);
    }
};

void buildRetainedWall() {
    auto* root = GameObject::Create("Canvas");
    root->AddComponent<ui::Canvas>()->scaleFactor = 1.5f;  // 1280 x 720 from an 853 x 480 layout
    for (int r = 0; r < kRows; ++r)
        for (int c = 0; c < kColumns; ++c) {
            auto* g = GameObject::Create("Label", root);
            auto* rt = g->AddComponent<ui::RectTransform>();
            rt->anchorMin = rt->anchorMax = rt->pivot = {0, 1};
            rt->anchoredPosition = {float(c) * 280.f + 6.f, -float(r) * 24.f};
            rt->sizeDelta = {274, 23};
            auto* t = g->AddComponent<ui::Text>();
            t->fontSize = 12;
            t->text = kLines[std::size_t(r * kColumns + c) % kLines.size()];
        }
}

void report(benchmark::State& state, long allocationsBefore) {
    state.counters["allocs/frame"] =
        double(bench::allocationCount() - allocationsBefore) / double(std::max<benchmark::IterationCount>(1, state.iterations()));
    const DrawList2D& list = frameOverlay();
    state.counters["commands"] = double(list.commands.size());
    state.counters["vertices"] = double(list.vertices.size());
    state.counters["glyphs"] = double(list.vertices.size() / 4);
}

void BM_ImmediateLabels(benchmark::State& state) {
    Screen::set(1280, 720, 96);
    Runtime rt;
    UiSystem ui;
    GameObject::Create("Hud")->AddComponent<LabelWall>();
    rt.runFrames(2, 1.f / 60.f);  // glyphs rasterised
    const long before = bench::allocationCount();
    for (auto _ : state) rt.step(1.f / 60.f);
    report(state, before);
}
BENCHMARK(BM_ImmediateLabels)->Unit(benchmark::kMicrosecond);

void BM_RetainedTexts(benchmark::State& state) {
    Screen::set(1280, 720, 96);
    Runtime rt;
    UiSystem ui;
    buildRetainedWall();
    rt.runFrames(2, 1.f / 60.f);
    const long before = bench::allocationCount();
    for (auto _ : state) rt.step(1.f / 60.f);
    report(state, before);
}
BENCHMARK(BM_RetainedTexts)->Unit(benchmark::kMicrosecond);

// The first frame: every glyph at every size rasterised by FreeType into a
// fresh atlas (a new font object each time, so nothing is cached).
void BM_ColdAtlasFrame(benchmark::State& state) {
    Screen::set(1280, 720, 96);
    for (auto _ : state) {
        state.PauseTiming();
        auto font = Font::load(Font::kDefaultPath);
        state.ResumeTiming();
        if (!font) {
            state.SkipWithError("default font missing");
            break;
        }
        TextFormat f;
        f.font = font;
        f.fontSize = 18;
        for (const std::string& s : kLines) benchmark::DoNotOptimize(layoutText(s, f, {410, 34}));
    }
}
BENCHMARK(BM_ColdAtlasFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
