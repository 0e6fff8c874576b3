#include "content/pursuit/ArrestPanel.h"

#include "content/pursuit/MissionPanelParts.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/retained/Image.h"
#include "engine/ui/retained/Text.h"
#include "game/core/Texts.h"
#include "game/missions/scenarios/RadarNeedle.h"
#include "game/traffic/ArrestationMain.h"

namespace content {

using namespace missionpanel;
using eng::Vec2;

namespace {

const eng::Color kCaption{0.62f, 0.72f, 0.86f, 1};
const eng::Color kProfile{1, 0.7f, 0.25f, 1};

}  // namespace

eng::GameObject* buildArrestPanel(eng::GameObject* parent, ArrestationMain& procedure) {
    eng::GameObject* root = nullptr;
    eng::GameObject* card = missionpanel::card(parent, "ArrestUI", "ArrestPanel", {384, 100}, root);

    element(card, "ArrestRadarDial", {-140, 0}, {84, 84})->gameObject()->AddComponent<eng::ui::Image>()->sprite =
        sprite("img/arrest-radar");
    eng::GameObject* needle = element(card, "ArrestRadar", {-140, 0}, {84, 84})->gameObject();
    needle->AddComponent<RadarNeedle>()->sprite = sprite("img/arrest-needle");

    // A column beside the dial, 260 units wide from x = -86.
    auto* objective = label(card, "ArrestObjectif", {44, 29}, {260, 26}, 18, eng::TextAnchor::MiddleLeft, eng::Color::white());
    label(card, "ArrestProfileCaption", {-60, 1}, {52, 24}, 14, eng::TextAnchor::MiddleLeft, kCaption)->text = tr(TextId::Suspect);
    auto* profile = label(card, "ArrestProfile", {10, 1}, {90, 26}, 18, eng::TextAnchor::MiddleLeft, kProfile);
    auto* timeLeft = label(card, "ArrestTimeleft", {124, 1}, {100, 30}, 26, eng::TextAnchor::MiddleRight, eng::Color::white());
    label(card, "ArrestProgressCaption", {-62, -29}, {48, 22}, 14, eng::TextAnchor::MiddleLeft, kCaption)->text = tr(TextId::ArrestProgress);
    eng::GameObject* track = element(card, "ArrestProgressTrack", {66, -29}, {216, 14})->gameObject();
    auto* groove = track->AddComponent<eng::ui::Image>();
    groove->sprite = sprite("img/arrest-bar", 7);
    groove->type = eng::ui::ImageType::Sliced;
    auto* fillRect = element(track, "ArrestProgress", {0, 0}, {-4, -4});
    fillRect->setAnchors({0, 0}, {1, 1});
    auto* fill = fillRect->gameObject()->AddComponent<eng::ui::Image>();
    fill->sprite = sprite("img/arrest-bar-fill");
    fill->type = eng::ui::ImageType::Filled;
    fill->fillMethod = eng::ui::FillMethod::Horizontal;
    fill->fillAmount = 0;

    procedure.MissionUI = root;
    procedure.ArrestTimeleft = timeLeft;
    procedure.ArrestObjectif = objective;
    procedure.ArrestProfile = profile;
    procedure.ArrestRadar = needle;
    procedure.ArrestProgress = fill;
    return root;
}

}  // namespace content
