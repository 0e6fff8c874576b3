#include "content/demo/DemoUi.h"

#include "engine/audio/AudioSource.h"
#include "engine/audio/ClipSynth.h"
#include "engine/core/Screen.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/immediate/Gui.h"
#include "engine/ui/retained/Button.h"
#include "engine/ui/retained/Canvas.h"
#include "engine/ui/retained/Image.h"
#include "engine/ui/retained/RectTransform.h"
#include "engine/ui/retained/Slider.h"
#include "engine/ui/retained/Text.h"

namespace eng::demo {
namespace {

ui::RectTransform* element(GameObject* parent, const char* name, Vec2 anchorMin, Vec2 anchorMax, Vec2 pivot, Vec2 pos, Vec2 size) {
    GameObject* go = GameObject::Create(name, parent);
    auto* rt = go->AddComponent<ui::RectTransform>();
    rt->setAnchors(anchorMin, anchorMax);
    rt->pivot = pivot;
    rt->anchoredPosition = pos;
    rt->sizeDelta = size;
    return rt;
}

ui::Text* label(GameObject* parent, const char* name, const char* text, int size, Vec2 pos, Vec2 box, TextAnchor align) {
    auto* rt = element(parent, name, {0, 1}, {0, 1}, {0, 1}, pos, box);
    auto* t = rt->gameObject()->AddComponent<ui::Text>();
    t->text = text;
    t->fontSize = size;
    t->alignment = align;
    t->color = Color::white();
    return t;
}

AudioSource* clickSource() {
    GameObject* go = GameObject::Find("UI Sound");
    return go ? go->GetComponent<AudioSource>() : nullptr;
}

void playClick() {
    if (AudioSource* s = clickSource()) s->PlayOneShot(s->clip);
}

void buildPanel() {
    GameObject* canvasObject = GameObject::Create("Demo Canvas");
    // Laid out for 800 x 480 units and scaled to the screen's height.
    canvasObject->AddComponent<ui::Canvas>()->scaleFactor = float(std::max(1, Screen::height())) / 480.f;

    auto* panel = element(canvasObject, "Panel", {1, 1}, {1, 1}, {1, 1}, {-14, -14}, {260, 132});
    panel->gameObject()->AddComponent<ui::Image>()->color = {0.06f, 0.1f, 0.2f, 0.82f};
    GameObject* p = panel->gameObject();
    label(p, "Title", kPanelTitle, 22, {14, -10}, {232, 30}, TextAnchor::UpperLeft);
    label(p, "Subtitle", kPanelSubtitle, 13, {14, -40}, {232, 18}, TextAnchor::UpperLeft)->color = {0.75f, 0.82f, 0.95f, 1};
    label(p, "Slider Label", "火花 Sparks", 13, {14, -66}, {90, 20}, TextAnchor::MiddleLeft);

    auto* track = element(p, "Slider", {0, 1}, {0, 1}, {0, 1}, {104, -70}, {140, 12});
    track->gameObject()->AddComponent<ui::Image>()->color = {0.2f, 0.25f, 0.35f, 1};
    auto* fill = element(track->gameObject(), "Fill", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    auto* fillImage = fill->gameObject()->AddComponent<ui::Image>();
    fillImage->color = {1.f, 0.55f, 0.15f, 1};
    fillImage->raycastTarget = false;
    auto* slider = track->gameObject()->AddComponent<ui::Slider>();
    slider->fillRect = fill;
    slider->minValue = 0;
    slider->maxValue = 120;
    slider->SetValueWithoutNotify(60);
    slider->onValueChanged.AddListener([](float v) {
        if (GameObject* vent = GameObject::Find("Spark Vent"))
            if (auto* ps = vent->GetComponent<ParticleSystem>()) ps->emissionRate = v;
    });

    auto* button = element(p, "Button", {0, 1}, {0, 1}, {0, 1}, {14, -94}, {232, 28});
    button->gameObject()->AddComponent<ui::Image>()->color = {0.16f, 0.45f, 0.85f, 1};
    button->gameObject()->AddComponent<ui::Button>()->onClick.AddListener(playClick);
    auto* caption = label(button->gameObject(), "Caption", "点击试听 Click me", 14, {0, 0}, {232, 28}, TextAnchor::MiddleCenter);
    caption->rectTransform()->stretchToParent();
}

}  // namespace

void DemoHud::OnGUI() {
    float s = float(std::max(1, Screen::height())) / 480.f;
    GUI::Box(Rect(10 * s, 8 * s, 330 * s, 74 * s), "");
    GUI::Label(Rect(18 * s, 12 * s, 320 * s, 24 * s), "Engine demo: drag the slider, press a button");
    if (GUI::Button(Rect(16 * s, 40 * s, 150 * s, 34 * s), "Play a click")) {
        ++clicks;
        playClick();
    }
}

void buildDemoUi() {
    GameObject* sound = GameObject::Create("UI Sound");
    auto* source = sound->AddComponent<AudioSource>();
    source->clip = synthClick();
    source->playOnAwake = false;
    GameObject::Create("Demo HUD")->AddComponent<DemoHud>();
    buildPanel();
}

}  // namespace eng::demo
