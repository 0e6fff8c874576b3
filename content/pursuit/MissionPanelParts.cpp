#include "content/pursuit/MissionPanelParts.h"

#include "content/pursuit/MissionCard.h"
#include "engine/render/Texture.h"
#include "engine/scene/Assets.h"
#include "engine/ui/retained/Canvas.h"
#include "engine/ui/retained/Image.h"
#include "engine/ui/retained/Shadow.h"

namespace content::missionpanel {

std::shared_ptr<eng::ui::Sprite> sprite(const char* path, int border) {
    auto s = eng::ui::Sprite::whole(eng::Assets::Load<eng::Texture>(path));
    s->border = {border, border, border, border};
    return s;
}

eng::ui::RectTransform* element(eng::GameObject* parent, const char* name, eng::Vec2 pos, eng::Vec2 size) {
    eng::GameObject* go = eng::GameObject::Create(name, parent);
    auto* rt = go->AddComponent<eng::ui::RectTransform>();
    rt->anchoredPosition = pos;
    rt->sizeDelta = size;
    return rt;
}

eng::ui::Text* label(eng::GameObject* parent, const char* name, eng::Vec2 pos, eng::Vec2 size, int fontSize, eng::TextAnchor align,
                     const eng::Color& colour) {
    eng::GameObject* go = element(parent, name, pos, size)->gameObject();
    auto* t = go->AddComponent<eng::ui::Text>();
    t->fontSize = fontSize;
    t->alignment = align;
    t->color = colour;
    t->wordWrap = false;
    go->AddComponent<eng::ui::Shadow>()->effectDistance = {1, -1};
    return t;
}

eng::GameObject* card(eng::GameObject* parent, const char* rootName, const char* cardName, eng::Vec2 size, eng::GameObject*& root) {
    root = eng::GameObject::Create(rootName, parent);
    auto* canvas = root->AddComponent<eng::ui::Canvas>();
    canvas->referenceResolution = {800, 480};
    canvas->matchWidthOrHeight = 1;  // the height sets the scale, as the 800 x 480 virtual screen does
    canvas->sortingOrder = 5;

    auto* cardRect = element(root, cardName, {0, -6}, size);
    cardRect->setAnchors({0.5f, 1}, {0.5f, 1});
    cardRect->pivot = {0.5f, 1};
    eng::GameObject* card = cardRect->gameObject();
    auto* back = card->AddComponent<eng::ui::Image>();
    back->sprite = sprite("img/mission-card", kMissionCardBorder);
    back->type = eng::ui::ImageType::Sliced;
    return card;
}

}  // namespace content::missionpanel
