/*
 * Assembles the basic parts of HUD prefabs: a screen canvas on the root, then elements, pictures,
 * labels and buttons below it. element creates and places the child object; label and button build
 * on it and add their components, while picture works on an object that already exists. The
 * returned pointers let a prefab builder keep and adjust what it made.
 */
#include "content/hud/HudUi.h"

#include "content/hud/PopupPictures.h"
#include "engine/render/Texture.h"
#include "engine/scene/Assets.h"
#include "engine/ui/retained/Shadow.h"

namespace content::hud {

eng::ui::Canvas* screenCanvas(eng::GameObject* root, int sortingOrder) {
    auto* canvas = root->AddComponent<eng::ui::Canvas>();
    canvas->referenceResolution = {800, 480};
    canvas->matchWidthOrHeight = 1;  // the game's virtual screen is 480 high
    canvas->sortingOrder = sortingOrder;
    return canvas;
}

eng::ui::RectTransform* element(eng::GameObject* parent, const std::string& name, eng::Vec2 anchor, eng::Vec2 pos,
                                eng::Vec2 size) {
    eng::GameObject* go = eng::GameObject::Create(name, parent);
    auto* rt = go->AddComponent<eng::ui::RectTransform>();
    // Both anchors share one point, so sizeDelta is the element's full size, and the central pivot
    // makes pos the place of its centre. The bonus popup's panel, at -112 from the top with height
    // 112, covers 56 to 168 below the edge.
    rt->setAnchors(anchor, anchor);
    rt->pivot = {0.5f, 0.5f};
    rt->anchoredPosition = pos;
    rt->sizeDelta = size;
    return rt;
}

eng::ui::Image* picture(eng::GameObject* on, const char* texturePath, int border) {
    auto* img = on->AddComponent<eng::ui::Image>();
    // If the texture does not load, the image is still returned, just without a sprite.
    if (auto tex = eng::Assets::Load<eng::Texture>(texturePath)) {
        img->sprite = eng::ui::Sprite::whole(tex);
        // Sliced drawing keeps the corners at their size while the middle stretches, so one panel
        // picture fits many sizes.
        if (border > 0) {
            img->sprite->border = {border, border, border, border};
            img->type = eng::ui::ImageType::Sliced;
        }
    }
    return img;
}

eng::ui::Text* label(eng::GameObject* parent, const std::string& name, const std::string& text, int size, eng::Vec2 pos,
                     eng::Vec2 box, const eng::Color& colour) {
    // Anchored to the parent's centre, so pos is an offset from there.
    eng::GameObject* go = element(parent, name, {0.5f, 0.5f}, pos, box)->gameObject();
    auto* t = go->AddComponent<eng::ui::Text>();
    t->text = text;
    t->fontSize = size;
    t->alignment = eng::TextAnchor::MiddleCenter;
    t->wordWrap = false;
    t->color = colour;
    auto* shadow = go->AddComponent<eng::ui::Shadow>();
    shadow->effectColor = {0, 0, 0, 0.6f};
    shadow->effectDistance = {1.5f, -1.5f};
    return t;
}

eng::ui::Button* button(eng::GameObject* parent, const std::string& name, const std::string& caption, const char* face,
                        eng::Vec2 pos, eng::Vec2 size) {
    eng::GameObject* go = element(parent, name, {0.5f, 0.5f}, pos, size)->gameObject();
    picture(go, face, PopupPictures::kButtonBorder);
    auto* b = go->AddComponent<eng::ui::Button>();
    // The caption is a child with the button's full size, raised by one unit. No click action is
    // set here.
    label(go, "Caption", caption, 22, {0, 1}, size, eng::Color::white());
    return b;
}

}  // namespace content::hud
