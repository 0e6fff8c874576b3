#include "content/gui/DrivingControls.h"

#include "content/gui/GuiAssets.h"
#include "content/gui/Minimap.h"
#include "engine/core/Screen.h"
#include "engine/render/Texture.h"
#include "engine/scene/Assets.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"
#include "engine/ui/retained/Canvas.h"
#include "engine/ui/retained/Image.h"
#include "engine/ui/retained/RectTransform.h"
#include "engine/ui/retained/Sprite.h"
#include "game/core/Config.h"
#include "game/ui/GuiButton.h"
#include "game/ui/GuiButtonRect.h"
#include "game/ui/GuiPad.h"
#include "game/ui/GuiPadHorizontale.h"
#include "game/ui/GuiPadVertical.h"
#include "game/ui/GuiSteerWheel.h"
#include "game/ui/ManageGUI.h"

namespace content {

namespace {

using eng::GameObject;
using eng::Vec2;
namespace ui = eng::ui;

// An element anchored at its parent's lower-left corner; canvas units are pixels.
ui::RectTransform* place(GameObject* g, Vec2 pivot = {0, 0}) {
    auto* rt = g->AddComponent<ui::RectTransform>();
    rt->anchorMin = rt->anchorMax = {0, 0};
    rt->pivot = pivot;
    return rt;
}

ui::Image* image(GameObject* g, const char* picture) {
    auto* img = g->AddComponent<ui::Image>();
    img->raycastTarget = false;  // the widgets read touches themselves
    if (picture) {
        if (auto tex = eng::Assets::Load<eng::Texture>(picture)) img->sprite = ui::Sprite::whole(tex);
    } else {
        img->color = eng::Color(1, 1, 1, 0);  // the camera pad is an invisible area
    }
    return img;
}

// The scene's sizes and heights of the widgets for the current screen; the
// layout places them across. Run at build and after every change of size.
struct ControlRects {
    eng::Ref<ui::RectTransform> leftFixed, rightFixed, center, throttle, steer, wheel, lights;

    void sizeForScreen() const {
        const float W = float(eng::Screen::width()), H = float(eng::Screen::height());
        const float r = Config::WidthRatio;
        const float margin = 20.f * r;
        const float bottom = 18.f * r;
        set(leftFixed, {0, 0}, {margin, H});
        set(rightFixed, {W - margin, 0}, {margin, H});
        set(center, {W * 0.5f, H * 0.55f}, {W * 0.56f, H * 0.6f});
        set(throttle, {0, bottom}, {100.f * r, 180.f * r});
        set(steer, {0, bottom}, {230.f * r, 115.f * r});
        set(wheel, {0, bottom}, {H / 2.f, H / 2.f});
        set(lights, {0, bottom + 6.f * r}, {96.f * r, 96.f * r});
    }
    static void set(const eng::Ref<ui::RectTransform>& rt, Vec2 pos, Vec2 size) {
        if (!rt) return;
        rt->anchoredPosition = pos;
        rt->sizeDelta = size;
    }
};

}  // namespace

GameObject* buildDrivingControls() {
    eng::Runtime::Batch batch;  // the layout looks its widgets up once all exist
    ControlRects rects;

    GameObject* root = GameObject::Create("GuiControl");
    auto* canvas = root->AddComponent<ui::Canvas>();
    canvas->sortingOrder = 5;
    GameObject* area = GameObject::Create("AllControls", root);  // the pads, hidden under the pause
    auto* areaRect = area->AddComponent<ui::RectTransform>();
    areaRect->stretchToParent();
    areaRect->pivot = {0, 0};

    rects.leftFixed = place(GameObject::Create("LeftFixed", area));
    rects.rightFixed = place(GameObject::Create("RightFixed", area));

    // The camera pad first, so the pads drawn after it lie on top.
    GameObject* center = GameObject::Create("CenterPad", area);
    rects.center = place(center, {0.5f, 0.5f});
    image(center, nullptr);
    center->AddComponent<GuiPad>();

    GameObject* throttle = GameObject::Create("LeftPad", area);
    rects.throttle = place(throttle);
    image(throttle, kPictureThrottlePad);
    throttle->AddComponent<GuiPadVertical>();

    GameObject* steer = GameObject::Create("RightPad", area);
    rects.steer = place(steer);
    image(steer, kPictureSteeringPad);
    steer->AddComponent<GuiPadHorizontale>();

    GameObject* wheel = GameObject::Create("SteerPad", area);
    rects.wheel = place(wheel);
    image(wheel, kPictureSteeringWheel);
    wheel->AddComponent<GuiSteerWheel>();

    GameObject* lights = GameObject::Create("BreakButton", area);
    rects.lights = place(lights);
    image(lights, kPictureLightsOn);
    lights->AddComponent<GuiButton>();

    GameObject* map = GameObject::Create("MapButton", area);
    map->AddComponent<GuiButtonRect>();
    addMinimap(map);

    rects.sizeForScreen();
    auto* layout = root->AddComponent<ManageGUI>();
    layout->leftFixed = rects.leftFixed;
    layout->rightFixed = rects.rightFixed;
    layout->sizeWidgetsForScreen = [rects] { rects.sizeForScreen(); };
    return root;
}

}  // namespace content
