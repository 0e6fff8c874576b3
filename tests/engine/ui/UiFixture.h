#pragma once
// A running engine with the UI module, a screen size, and helpers to build
// canvases and elements and to press the pointer.
#include <gtest/gtest.h>

#include "engine/core/Screen.h"
#include "engine/render/DrawList2D.h"
#include "engine/scene/Runtime.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/retained/Canvas.h"
#include "engine/ui/retained/RectTransform.h"

namespace uitest {

class UiFixture : public ::testing::Test {
protected:
    void SetUp() override { eng::Screen::set(800, 480, 96); }
    void TearDown() override { eng::Screen::set(800, 480, 96); }

    eng::GameObject* canvas(float scaleFactor, int sortingOrder = 0) {
        auto* g = eng::GameObject::Create("Canvas");
        auto* c = g->AddComponent<eng::ui::Canvas>();
        c->scaleFactor = scaleFactor;
        c->sortingOrder = sortingOrder;
        return g;
    }
    eng::ui::RectTransform* element(eng::GameObject* parent, const char* name, eng::Vec2 anchorMin, eng::Vec2 anchorMax,
                                    eng::Vec2 pivot, eng::Vec2 pos, eng::Vec2 size) {
        auto* g = eng::GameObject::Create(name, parent);
        auto* rt = g->AddComponent<eng::ui::RectTransform>();
        rt->anchorMin = anchorMin;
        rt->anchorMax = anchorMax;
        rt->pivot = pivot;
        rt->anchoredPosition = pos;
        rt->sizeDelta = size;
        return rt;
    }
    void pointer(eng::PointerPhase phase, float x, float y, int id = 0) { ui.pointerEvent({id, x, y, phase}); }
    // A press and release at one point, in separate frames.
    void tap(float x, float y, int id = 0) {
        pointer(eng::PointerPhase::Began, x, y, id);
        rt.step(0.02f);
        pointer(eng::PointerPhase::Ended, x, y, id);
        rt.step(0.02f);
    }
    const eng::DrawList2D& overlay() const { return eng::frameOverlay(); }

    eng::Runtime rt;
    eng::UiSystem ui;
};

}  // namespace uitest
