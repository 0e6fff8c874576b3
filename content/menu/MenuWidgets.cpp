/*
 * Small builders for the menu's UI, each creating an object under a parent and returning the
 * component that callers go on to use. element() turns a Place into a rectangle, and panel(),
 * picture() and label() each put one graphic on it. button() and optionRow() are composed from
 * those, so a change to panel() or label() shows in them too. Sprites come from the menu pictures
 * by name, which must be registered before any of these graphics is built.
 */
#include "content/menu/MenuWidgets.h"

#include "content/menu/MenuPictures.h"
#include "engine/ui/retained/Shadow.h"

namespace content::menuui {

eng::ui::Canvas* canvas(const char* name, int sortingOrder) {
    auto* c = eng::GameObject::Create(name)->AddComponent<eng::ui::Canvas>();
    c->referenceResolution = {800, 480};
    c->matchWidthOrHeight = 1;  // the height always holds 480 units; wide screens get more width
    c->sortingOrder = sortingOrder;
    return c;
}

eng::ui::RectTransform* element(eng::GameObject* parent, const char* name, const Place& at) {
    auto* rt = eng::GameObject::Create(name, parent)->AddComponent<eng::ui::RectTransform>();
    // Both anchors are the same point, so the element keeps the size given in the Place instead of
    // growing with its parent.
    rt->setAnchors(at.anchor, at.anchor);
    rt->pivot = at.pivot;
    rt->anchoredPosition = at.position;
    rt->sizeDelta = at.size;
    return rt;
}

eng::ui::RectTransform* filler(eng::GameObject* parent, const char* name) {
    auto* rt = eng::GameObject::Create(name, parent)->AddComponent<eng::ui::RectTransform>();
    rt->stretchToParent();
    return rt;
}

eng::ui::Image* panel(eng::GameObject* parent, const char* name, const Place& at, const eng::Color& tint) {
    auto* img = element(parent, name, at)->gameObject()->AddComponent<eng::ui::Image>();
    img->sprite = menupictures::sprite(menupictures::kRoundedBox);
    // Slicing relies on the border that sprite() sets for this picture; it keeps the round corners
    // undistorted at any panel size.
    img->type = eng::ui::ImageType::Sliced;
    img->color = tint;
    return img;
}

eng::ui::Image* picture(eng::GameObject* parent, const char* name, const char* pictureName, const Place& at, const eng::Color& tint) {
    auto* img = element(parent, name, at)->gameObject()->AddComponent<eng::ui::Image>();
    img->sprite = menupictures::sprite(pictureName);
    img->preserveAspect = true;
    img->color = tint;
    // An icon lying on a button or a row must not catch the tap meant for what is underneath.
    img->raycastTarget = false;
    return img;
}

eng::ui::Text* label(eng::GameObject* parent, const char* name, const std::string& text, int fontSize, const Place& at,
                     eng::TextAnchor alignment, const eng::Color& colour) {
    eng::GameObject* g = element(parent, name, at)->gameObject();
    auto* t = g->AddComponent<eng::ui::Text>();
    t->text = text;
    t->fontSize = fontSize;
    t->alignment = alignment;
    t->color = colour;
    auto* shadow = g->AddComponent<eng::ui::Shadow>();
    shadow->effectColor = {0, 0, 0, 0.45f};
    // Positive y points up here, so the shadow falls to the lower right.
    shadow->effectDistance = {1.5f, -1.5f};
    return t;
}

eng::ui::Button* button(eng::GameObject* parent, const char* name, const std::string& caption, const Place& at,
                        const eng::Color& tint, std::function<void()> onClick, int fontSize) {
    eng::ui::Image* face = panel(parent, name, at, tint);
    auto* b = face->gameObject()->AddComponent<eng::ui::Button>();
    b->colors.highlightedColor = {1.08f, 1.08f, 1.08f, 1};
    b->colors.pressedColor = {0.8f, 0.8f, 0.8f, 1};
    b->onClick.AddListener(std::move(onClick));
    // The empty Place is only a placeholder: the next line stretches the caption over the whole
    // face, so it follows the button's size.
    eng::ui::Text* t = label(face->gameObject(), "Caption", caption, fontSize, {});
    t->rectTransform()->stretchToParent();
    return b;
}

eng::ui::Toggle* optionRow(eng::GameObject* parent, const char* name, const std::string& caption, const Place& at,
                           std::function<void()> onChange) {
    eng::ui::Image* row = panel(parent, name, at, {0.12f, 0.17f, 0.32f, 0.9f});
    eng::GameObject* g = row->gameObject();
    auto* toggle = g->AddComponent<eng::ui::Toggle>();
    // The row's height sets all the sizes. A row of 360 by 56 gives a box of 40 from x = 14 to 54
    // and a mark of 32; the caption starts at 28 + 40 = 68 and is 360 - 40 - 40 = 280 wide, ending
    // 12 before the row's edge.
    const float box = at.size.y - 16.f;
    eng::ui::Image* frame = panel(g, "Box", {{0, 0.5f}, {14 + box * 0.5f, 0}, {box, box}}, {0.05f, 0.08f, 0.16f, 1});
    // Box and mark ignore taps so that the row, which carries the toggle, receives them over its
    // full area.
    frame->raycastTarget = false;
    eng::ui::Image* mark = picture(frame->gameObject(), "Check", menupictures::kCheck, {{0.5f, 0.5f}, {0, 0}, {box - 8, box - 8}},
                                   palette::gold);
    // As the toggle's graphic, the mark shows whether the option is on; the frame around it stays
    // visible in both states.
    toggle->graphic = mark;
    label(g, "Caption", caption, 22, {{0, 0.5f}, {28 + box, 0}, {at.size.x - box - 40, at.size.y}, {0, 0.5f}},
          eng::TextAnchor::MiddleLeft);
    // The new state is dropped here, so a handler that needs it has to read it from the toggle.
    toggle->onValueChanged.AddListener([onChange](bool) { onChange(); });
    return toggle;
}

}  // namespace content::menuui
