// The go-to call's asset: a blinking pad with a column of falling rings at the
// destination, the script, and its card.
#include "content/scenarios/AssetParts.h"
#include "content/scenarios/CourseMarkers.h"
#include "content/scenarios/MissionPanels.h"
#include "content/scenarios/ScenarioAssets.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/retained/RectTransform.h"
#include "engine/ui/retained/Text.h"
#include "game/missions/scenarios/RadarNeedle.h"
#include "game/missions/scenarios/EndMission.h"
#include "game/missions/scenarios/GoAMain.h"

namespace content {

namespace {
const eng::Color kDestinationOrange{1.f, 0.5f, 0.f, 1.f};
constexpr float kPadSize = 12.f;  // a junction's width
}  // namespace

// Assembles the whole asset under one root and hands the script its pointers to the pad and the
// card's widgets. The pad is built already armed, so it starts in the orange passed as its warning
// colour.
eng::GameObject* buildGoToMission(const GoToPlan& plan) {
    eng::GameObject* root = assetparts::root(plan.prefabId);
    eng::GameObject* mission = assetparts::missionObject(root);
    auto* script = mission->AddComponent<GoAMain>();
    EndMission* arrival = markers::finishPad(root, plan.destination, 0.f, kPadSize, true, kDestinationOrange);
    // Hung under the pad's object, so the column moves with the pad. It still gets the plain
    // destination, because the marker helpers place children in world space and the pad's small
    // lift is not added.
    markers::beaconColumn(arrival->gameObject(), plan.destination, {1.f, 0.55f, 0.1f, 0.85f});
    script->Beacon = &arrival->transform();
    script->arrival = arrival;
    const panels::GoToPanel panel = panels::goToPanel(root);
    script->GoaUI = panel.root;
    script->GoaTimeleft = panel.timeLeft;
    script->GoaDistance = panel.distance;
    script->GoaObjectif = panel.objective;
    script->GoaRadar = panel.needle;
    return root;
}

}  // namespace content
