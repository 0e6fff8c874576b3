#include "content/escort/EscortPanel.h"

#include "content/pursuit/MissionPanelParts.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/retained/Image.h"
#include "engine/ui/retained/Text.h"
#include "game/missions/scenarios/FollowCar.h"

namespace content {

using namespace missionpanel;
using eng::Vec2;

eng::GameObject* buildEscortPanel(eng::GameObject* parent, FollowCar& escort) {
    eng::GameObject* root = nullptr;
    eng::GameObject* card = missionpanel::card(parent, "EscortUI", "EscortPanel", {360, 88}, root);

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
