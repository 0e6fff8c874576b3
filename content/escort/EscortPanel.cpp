#include "content/escort/EscortPanel.h"

#include <memory>

#include "content/pursuit/MissionCard.h"
#include "engine/render/Texture.h"
#include "engine/scene/Assets.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/retained/Canvas.h"
#include "engine/ui/retained/Image.h"
#include "engine/ui/retained/RectTransform.h"
#include "engine/ui/retained/Shadow.h"
#include "engine/ui/retained/Text.h"
#include "game/missions/scenarios/FollowCar.h"

namespace content {

namespace {

using eng::Vec2;

std::shared_ptr<eng::ui::Sprite> sprite(const char* path, int border = 0) {
    auto s = eng::ui::Sprite::whole(eng::Assets::Load<eng::Texture>(path));
    s->border = {border, border, border, border};
    return s;
}

eng::ui::RectTransform* element(eng::GameObject* parent, const char* name, Vec2 pos, Vec2 size) {
    eng::GameObject* go = eng::GameObject::Create(name, parent);
    auto* rt = go->AddComponent<eng::ui::RectTransform>();
    rt->anchoredPosition = pos;
    rt->sizeDelta = size;
    return rt;
}

eng::ui::Text* label(eng::GameObject* parent, const char* name, Vec2 pos, Vec2 size, int fontSize, eng::TextAnchor align) {
    eng::GameObject* go = element(parent, name, pos, size)->gameObject();
    auto* t = go->AddComponent<eng::ui::Text>();
    t->fontSize = fontSize;
    t->alignment = align;
    t->wordWrap = false;
    go->AddComponent<eng::ui::Shadow>()->effectDistance = {1, -1};
    return t;
}

}  // namespace

eng::GameObject* buildEscortPanel(eng::GameObject* parent, FollowCar& escort) {
    eng::GameObject* root = eng::GameObject::Create("EscortUI", parent);
    auto* canvas = root->AddComponent<eng::ui::Canvas>();
    canvas->referenceResolution = {800, 480};
    canvas->matchWidthOrHeight = 1;
    canvas->sortingOrder = 5;

    auto* cardRect = element(root, "EscortPanel", {0, -6}, {360, 88});
    cardRect->setAnchors({0.5f, 1}, {0.5f, 1});
    cardRect->pivot = {0.5f, 1};
    eng::GameObject* card = cardRect->gameObject();
    auto* back = card->AddComponent<eng::ui::Image>();
    back->sprite = sprite("img/mission-card", kMissionCardBorder);
    back->type = eng::ui::ImageType::Sliced;

    auto* objective = label(card, "EscortObjectif", {0, 22}, {330, 26}, 18, eng::TextAnchor::MiddleCenter);
    // The gauge and its marker are siblings with the same anchors: the marker's x is set from the gauge's.
    auto* gauge = element(card, "EscortClampIndicateur", {-40, -20}, {230, 14});
    gauge->gameObject()->AddComponent<eng::ui::Image>()->sprite = sprite("img/escort-gauge");
    auto* marker = element(card, "EscortIndicateur", {-40 + 115, -9}, {16, 20});
    marker->gameObject()->AddComponent<eng::ui::Image>()->sprite = sprite("img/escort-marker");
    auto* readout = label(card, "EscortDistance", {128, -20}, {80, 30}, 24, eng::TextAnchor::MiddleRight);

    escort.EscortUI = root;
    escort.EscortObjectif = objective;
    escort.EscortClampIndicateur = gauge;
    escort.EscortIndicateur = marker;
    escort.EscortDistance = readout;
    return root;
}

}  // namespace content
