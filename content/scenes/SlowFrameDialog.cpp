#include "content/scenes/SlowFrameDialog.h"

#include <algorithm>

#include "engine/audio/AudioSource.h"
#include "engine/core/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/retained/Button.h"
#include "engine/ui/retained/Canvas.h"
#include "engine/ui/retained/Image.h"
#include "engine/ui/retained/RectTransform.h"
#include "engine/ui/retained/Text.h"
#include "game/core/Fps.h"

namespace content {
namespace {

eng::ui::RectTransform* element(eng::GameObject* parent, const char* name, eng::Vec2 anchor, eng::Vec2 pos, eng::Vec2 size) {
    eng::GameObject* go = eng::GameObject::Create(name, parent);
    auto* rt = go->AddComponent<eng::ui::RectTransform>();
    rt->setAnchors(anchor, anchor);
    rt->pivot = {0.5f, 0.5f};
    rt->anchoredPosition = pos;
    rt->sizeDelta = size;
    return rt;
}

eng::ui::Text* text(eng::GameObject* parent, const char* name, const char* s, int size, eng::Vec2 pos, eng::Vec2 box) {
    auto* t = element(parent, name, {0.5f, 0.5f}, pos, box)->gameObject()->AddComponent<eng::ui::Text>();
    t->text = s;
    t->fontSize = size;
    t->alignment = eng::TextAnchor::MiddleCenter;
    t->color = eng::Color::white();
    return t;
}

void answer(bool lowerQuality) {
    if (eng::GameObject* click = eng::GameObject::Find("ClicButton"))
        if (auto* s = click->GetComponent<eng::AudioSource>()) s->Play();
    eng::GameObject* fpsObject = eng::GameObject::Find("Fps");
    Fps* fps = fpsObject ? fpsObject->GetComponent<Fps>() : nullptr;
    if (!fps) return;
    if (lowerQuality)
        fps->onClick_FpsIncreasePerf();
    else
        fps->onClick_FpsNo();
}

void button(eng::GameObject* panel, const char* name, const char* caption, eng::Vec2 pos, eng::Color colour, bool lowerQuality) {
    auto* rt = element(panel, name, {0.5f, 0.5f}, pos, {170, 44});
    rt->gameObject()->AddComponent<eng::ui::Image>()->color = colour;
    rt->gameObject()->AddComponent<eng::ui::Button>()->onClick.AddListener([lowerQuality] { answer(lowerQuality); });
    text(rt->gameObject(), "Caption", caption, 20, {0, 0}, {170, 44})->rectTransform()->stretchToParent();
}

}  // namespace

void buildSlowFrameDialog() {
    eng::GameObject* root = eng::GameObject::Create("PauseLowFps");
    auto* canvas = root->AddComponent<eng::ui::Canvas>();
    canvas->scaleFactor = float(std::max(1, eng::Screen::height())) / 480.f;
    canvas->sortingOrder = 50;  // over the driving controls
    auto* shade = element(root, "Shade", {0.5f, 0.5f}, {0, 0}, {0, 0});
    shade->stretchToParent();
    shade->gameObject()->AddComponent<eng::ui::Image>()->color = {0, 0, 0, 0.55f};  // also keeps taps off the controls

    eng::GameObject* panel = element(root, "Panel", {0.5f, 0.5f}, {0, 0}, {440, 220})->gameObject();
    panel->AddComponent<eng::ui::Image>()->color = {0.08f, 0.12f, 0.22f, 0.95f};
    text(panel, "Title", "游戏运行缓慢", 28, {0, 70}, {400, 40});
    text(panel, "Message", "降低画面质量，让驾驶更流畅？", 20, {0, 20}, {400, 40})->color = {0.8f, 0.86f, 0.96f, 1};
    button(panel, "Yes", "降低画质", {-100, -60}, {0.16f, 0.55f, 0.3f, 1}, true);
    button(panel, "No", "保持不变", {100, -60}, {0.35f, 0.38f, 0.45f, 1}, false);
    root->SetActive(false);
}

}  // namespace content
