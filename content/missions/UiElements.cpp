#include "content/missions/UiElements.h"

#include "engine/render/Texture.h"
#include "engine/scene/Assets.h"
#include "engine/ui/retained/Shadow.h"
#include "engine/ui/retained/Sprite.h"

namespace content::ui {

eng::ui::RectTransform* element(eng::GameObject* parent, const std::string& name, const Place& place) {
    eng::GameObject* go = eng::GameObject::Create(name, parent);
    auto* rt = go->AddComponent<eng::ui::RectTransform>();
    rt->setAnchors(place.anchor, place.anchor);
    rt->pivot = place.pivot;
    rt->anchoredPosition = place.position;
    rt->sizeDelta = place.size;
    return rt;
}

eng::ui::Text* label(eng::GameObject* parent, const std::string& name, const Place& place, const std::string& text,
                     int fontSize, eng::TextAnchor alignment, const eng::Color& colour, bool shadow) {
    eng::GameObject* go = element(parent, name, place)->gameObject();
    auto* t = go->AddComponent<eng::ui::Text>();
    t->text = text;
    t->fontSize = fontSize;
    t->alignment = alignment;
    t->color = colour;
    if (shadow) {
        auto* s = go->AddComponent<eng::ui::Shadow>();
        s->effectColor = {0, 0, 0, 0.55f};
        s->effectDistance = {1.2f, -1.2f};
    }
    return t;
}

eng::ui::Image* picture(eng::GameObject* parent, const std::string& name, const Place& place, const std::string& texturePath,
                        const eng::Color& colour, int border) {
    eng::GameObject* go = element(parent, name, place)->gameObject();
    auto* image = go->AddComponent<eng::ui::Image>();
    image->color = colour;
    image->raycastTarget = false;  // decoration lets taps through; buttons and panels turn it on
    if (!texturePath.empty())
        if (auto texture = eng::Assets::Load<eng::Texture>(texturePath)) {
            image->sprite = eng::ui::Sprite::whole(texture);
            if (border > 0) {
                image->sprite->border = {border, border, border, border};
                image->type = eng::ui::ImageType::Sliced;
            }
        }
    return image;
}

}  // namespace content::ui
