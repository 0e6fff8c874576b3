#pragma once
// A runtime with input on an 800 x 480 screen, and a control canvas laid out
// the way the city's is: canvas units are pixels, and every widget hangs
// under one panel whose pivot is the lower-left corner.
#include <gtest/gtest.h>

#include <functional>

#include "engine/core/Screen.h"
#include "engine/input/Input.h"
#include "engine/input/InputInjector.h"
#include "engine/input/InputSystem.h"
#include "engine/scene/Runtime.h"
#include "engine/ui/retained/Canvas.h"
#include "engine/ui/retained/Image.h"
#include "engine/ui/retained/RectTransform.h"
#include "game/core/Config.h"

// Runs a callback for every touch of the frame, from Update, as the touch
// input source does.
class TouchFeeder : public eng::Behaviour {
public:
    std::function<void(const eng::Touch&)> feed;
    void Update() override {
        for (int i = 0; i < eng::Input::touchCount(); ++i)
            if (feed) feed(eng::Input::GetTouch(i));
    }
};

class ControlsFixture : public ::testing::Test {
protected:
    ControlsFixture() {
        eng::Screen::set(800, 480, 96);
        Config::ResetToInitialValues();
        eng::GameObject* canvas = eng::GameObject::Create("ControlCanvas");
        canvas->AddComponent<eng::ui::Canvas>();
        panel = eng::GameObject::Create("ControlArea", canvas);
        auto* rt = panel->AddComponent<eng::ui::RectTransform>();
        rt->stretchToParent();
        rt->pivot = {0, 0};
        feeder = eng::GameObject::Create("Feeder")->AddComponent<TouchFeeder>();
    }
    ~ControlsFixture() override { Config::ResetToInitialValues(); }

    // An image of `size` at `pos` (its lower-left corner, or its centre with centred = true).
    eng::GameObject* widgetObject(const char* name, eng::Vec2 pos, eng::Vec2 size, bool centred = false) {
        eng::GameObject* g = eng::GameObject::Create(name, panel);
        auto* rt = g->AddComponent<eng::ui::RectTransform>();
        rt->anchorMin = rt->anchorMax = {0, 0};
        rt->pivot = centred ? eng::Vec2(0.5f, 0.5f) : eng::Vec2(0, 0);
        rt->anchoredPosition = pos;
        rt->sizeDelta = size;
        g->AddComponent<eng::ui::Image>();
        return g;
    }
    template <class W>
    W* feedTo(W* widget) {
        feeder->feed = [widget](const eng::Touch& t) { widget->UpdateMe(t); };
        return widget;
    }
    void frame(int n = 1, float dt = 0.02f) { rt.runFrames(n, dt); }

    eng::Runtime rt;
    eng::InputSystem input;
    eng::InputInjector inject{input};
    eng::GameObject* panel = nullptr;
    TouchFeeder* feeder = nullptr;
};
