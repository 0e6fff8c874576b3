/*
 * Builds the garage's interface pieces from a parent, a name and a Place. Everything starts from
 * element(), which makes the object and its rectangle; panel, picture and label add one graphic to
 * it, and the button, slider and rating bar are put together from those. Each function returns the
 * component its caller is most likely to go on setting, and the object itself is reached through
 * gameObject(). The parent owns the layout, so children that fill it are stretched after they are
 * made.
 */
#include "content/garage/GarageWidgets.h"

#include "content/garage/GaragePictures.h"

namespace content::garageui {

eng::ui::RectTransform* element(eng::GameObject* parent, const char* name, const Place& at) {
    eng::GameObject* g = eng::GameObject::Create(name, parent);
    auto* rt = g->AddComponent<eng::ui::RectTransform>();
    // Both anchors are the same point, so the element does not stretch with its parent and
    // sizeDelta is its actual size.
    rt->setAnchors(at.anchor, at.anchor);
    rt->pivot = at.pivot;
    rt->anchoredPosition = at.position;
    rt->sizeDelta = at.size;
    return rt;
}

eng::ui::RectTransform* filler(eng::GameObject* parent, const char* name) {
    auto* rt = element(parent, name, {});
    // Replaces the default placement given just above, so the element follows the parent's size.
    rt->stretchToParent();
    return rt;
}

eng::ui::Image* panel(eng::GameObject* parent, const char* name, const Place& at, const eng::Color& tint) {
    auto* img = element(parent, name, at)->gameObject()->AddComponent<eng::ui::Image>();
    img->sprite = garagepictures::roundedBox();
    // Slicing keeps the rounded corners their own size while the middle stretches, so one sprite
    // serves panels of any shape.
    img->type = eng::ui::ImageType::Sliced;
    img->color = tint;
    return img;
}

eng::ui::Image* picture(eng::GameObject* parent, const char* name, std::shared_ptr<eng::ui::Sprite> sprite, const Place& at,
                        const eng::Color& tint) {
    auto* img = element(parent, name, at)->gameObject()->AddComponent<eng::ui::Image>();
    img->sprite = std::move(sprite);
    img->color = tint;
    img->preserveAspect = true;
    // Pictures are often laid over buttons, as in the shop entries, so they let presses through.
    img->raycastTarget = false;
    return img;
}

eng::ui::Text* label(eng::GameObject* parent, const char* name, const std::string& text, int fontSize, const Place& at,
                     eng::TextAnchor alignment, const eng::Color& colour) {
    auto* t = element(parent, name, at)->gameObject()->AddComponent<eng::ui::Text>();
    t->text = text;
    t->fontSize = fontSize;
    t->alignment = alignment;
    t->color = colour;
    return t;
}

eng::ui::Button* button(eng::GameObject* parent, const char* name, const std::string& caption, const Place& at, const eng::Color& tint,
                        std::function<void()> onClick, int fontSize) {
    eng::ui::Image* img = panel(parent, name, at, tint);
    auto* b = img->gameObject()->AddComponent<eng::ui::Button>();
    b->onClick.AddListener(std::move(onClick));
    // With no caption there is no text child at all, which leaves the button's face free for the
    // caller's own labels and pictures.
    if (!caption.empty()) {
        eng::ui::Text* t = label(img->gameObject(), "Caption", caption, fontSize, {});
        t->rectTransform()->stretchToParent();
    }
    return b;
}

eng::ui::Button* iconButton(eng::GameObject* parent, const char* name, std::shared_ptr<eng::ui::Sprite> icon, const Place& at,
                            std::function<void()> onClick) {
    // The icon is both the picture and the surface that takes the press, so it is built here and
    // not with picture(), which turns presses off.
    auto* img = element(parent, name, at)->gameObject()->AddComponent<eng::ui::Image>();
    img->sprite = std::move(icon);
    img->preserveAspect = true;
    auto* b = img->gameObject()->AddComponent<eng::ui::Button>();
    b->onClick.AddListener(std::move(onClick));
    return b;
}

eng::ui::Slider* slider(eng::GameObject* parent, const char* name, const Place& at, float minValue, float maxValue, float value,
                        std::function<void()> onChange) {
    eng::ui::RectTransform* root = element(parent, name, at);
    // The whole row takes presses; the track inside is what the value maps onto.
    auto* hit = root->gameObject()->AddComponent<eng::ui::Image>();
    // Fully transparent, yet it still takes presses, so the player need not hit the thin track.
    hit->color = {0, 0, 0, 0};
    // 24 narrower than the row, the width of the handle, so at either end the handle's overhang of
    // 12 stays inside the row: a row of 200 has a track of 176.
    eng::ui::Image* track = panel(root->gameObject(), "Track", {{0.5f, 0.5f}, {0, 0}, {at.size.x - 24, 10}}, {1, 1, 1, 0.18f});
    track->raycastTarget = false;
    eng::ui::Image* fill = panel(track->gameObject(), "Fill", {}, palette::primary);
    fill->raycastTarget = false;
    fill->rectTransform()->stretchToParent();
    eng::ui::RectTransform* handle = element(track->gameObject(), "Handle", {{0, 0.5f}, {0, 0}, {24, 24}});
    auto* knob = handle->gameObject()->AddComponent<eng::ui::Image>();
    knob->sprite = garagepictures::disc();
    knob->raycastTarget = false;
    auto* s = root->gameObject()->AddComponent<eng::ui::Slider>();
    s->minValue = minValue;
    s->maxValue = maxValue;
    s->fillRect = fill->rectTransform();
    s->handleRect = handle;
    s->targetGraphic = knob;
    // The range and the rectangles must be set first, so the starting value is placed against the
    // right limits. No change is announced, so building a slider does not run onChange.
    s->SetValueWithoutNotify(value);
    // The new value is not passed on, so the callback has to read it from the slider. An empty
    // callback is allowed and does nothing.
    s->onValueChanged.AddListener([onChange](float) {
        if (onChange) onChange();
    });
    return s;
}

// Returns the coloured fill and not the row, so the caller can set how much of the bar shows.
eng::ui::Image* ratingBar(eng::GameObject* parent, const char* name, const std::string& caption, const Place& at, const eng::Color& colour) {
    eng::ui::RectTransform* row = element(parent, name, at);
    label(row->gameObject(), "Caption", caption, 16, {{0, 0.5f}, {0, 0}, {60, at.size.y}, {0, 0.5f}}, eng::TextAnchor::MiddleLeft,
          palette::softText);
    // Starts 2 past the 60 wide caption and takes the rest of the row, so the row must be wider
    // than 62: a width of 200 leaves a bar of 138.
    eng::ui::Image* back = panel(row->gameObject(), "Back", {{0, 0.5f}, {62, 0}, {at.size.x - 62, 12}, {0, 0.5f}}, {1, 1, 1, 0.14f});
    back->raycastTarget = false;
    eng::ui::Image* fill = panel(back->gameObject(), "Fill", {}, colour);
    fill->rectTransform()->stretchToParent();
    // panel() made this sliced; it has to be changed afterwards to a horizontal fill, so that the
    // bar is cut off at its value and not squeezed.
    fill->type = eng::ui::ImageType::Filled;
    fill->fillMethod = eng::ui::FillMethod::Horizontal;
    fill->raycastTarget = false;
    return fill;
}

}  // namespace content::garageui
