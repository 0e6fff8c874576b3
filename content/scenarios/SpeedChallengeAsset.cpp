// The reach-speed asset: the car starts at a chequered line at the near end of
// its straight, a ring column marks the far end; the script and its card.
#include <cmath>

#include "content/scenarios/AssetParts.h"
#include "content/scenarios/CourseMarkers.h"
#include "content/scenarios/MissionPanels.h"
#include "content/scenarios/ScenarioAssets.h"
#include "engine/audio/ClipSynth.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/retained/RectTransform.h"
#include "engine/ui/retained/Text.h"
#include "game/missions/scenarios/RadarNeedle.h"
#include "game/missions/scenarios/ReachSpeed.h"

namespace content {

eng::GameObject* buildSpeedChallenge(const SpeedPlan& plan) {
    eng::GameObject* root = assetparts::root(plan.prefabId);
    eng::GameObject* mission = assetparts::missionObject(root);
    auto* script = mission->AddComponent<ReachSpeed>();
    script->GOALSPEED = plan.goalSpeed;
    assetparts::sound(mission, eng::synthWinFanfare(), 0.8f);
    const float yaw = plan.start.yawDegrees, a = yaw * eng::kDeg2Rad;
    const eng::Vec3 ahead{std::sin(a), 0, std::cos(a)};
    script->SpawnStart = markers::placement(mission, "SpawnStart", plan.start.position, yaw);
    eng::Vec3 line = plan.start.position + ahead * 4.f;
    line.y -= 0.5f;  // the start placement floats half a metre above the road
    markers::startLine(mission, line, yaw, 4.f);
    markers::beaconColumn(mission, plan.end, {1.f, 0.45f, 0.1f, 0.85f});
    const panels::SpeedPanel panel = panels::speedPanel(root, script->GOALSPEED);
    script->ReachSpeedUI = panel.root;
    script->SpeedTimeleft = panel.timeLeft;
    script->SpeedSpeed = panel.speed;
    script->SpeedObjectif = panel.objective;
    script->SpeedClampIndicateur = panel.gauge;
    script->SpeedIndicateur = panel.marker;
    script->kmh250 = panel.goalBadge;
    return root;
}

}  // namespace content
