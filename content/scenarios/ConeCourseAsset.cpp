// The cone course's asset: rings chained in driving order, cones, stars in a
// container, the grass watch, the finish pad (unarmed until the last ring),
// the start placement, the script and its card.
#include "content/scenarios/AssetParts.h"
#include "content/scenarios/CourseMarkers.h"
#include "content/scenarios/MissionPanels.h"
#include "content/scenarios/ScenarioAssets.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/ClipSynth.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/retained/RectTransform.h"
#include "engine/ui/retained/Text.h"
#include "game/core/Texts.h"
#include "game/missions/scenarios/CheckMain.h"
#include "game/missions/scenarios/CheckWarn.h"
#include "game/missions/scenarios/EndMission.h"
#include "game/missions/scenarios/GrassTouched.h"
#include "game/missions/scenarios/RadarNeedle.h"
#include "game/ui/Clignote.h"

namespace content {

namespace {
const eng::Color kFinishGreen{0.2f, 0.95f, 0.35f, 1.f};
constexpr float kFinishSize = 8.f;
constexpr TextId kMessageEnd = TextId::ReachFinish;
}  // namespace

eng::GameObject* buildConeCourse(const CoursePlan& plan) {
    eng::GameObject* root = assetparts::root(plan.prefabId);
    eng::GameObject* mission = assetparts::missionObject(root);
    auto* script = mission->AddComponent<CheckMain>();
    assetparts::sound(mission, eng::synthCoins(), 0.7f);
    eng::GameObject* starChime = eng::GameObject::Create("StarSound", mission);
    script->audioStar = assetparts::sound(starChime, eng::synthStarPickup(), 0.8f);
    script->MessageEnd = tr(kMessageEnd);
    script->SpawnStart = markers::placement(mission, "SpawnStart", plan.start.position, plan.start.yawDegrees);

    eng::GameObject* rings = eng::GameObject::Create("Checkpoints", mission);
    CheckWarn* previous = nullptr;
    for (std::size_t i = 0; i < plan.gates.size(); ++i) {
        const std::string name = "Check" + std::to_string(i + 1);
        CheckWarn* ring = markers::checkpointRing(rings, name.c_str(), plan.gates[i].position, plan.gates[i].yawDegrees);
        if (previous) previous->nextCheck = ring;
        else script->firstCheck = ring;
        previous = ring;
    }
    eng::GameObject* cones = eng::GameObject::Create("Cones", mission);
    for (const eng::Vec3& c : plan.cones) markers::cone(cones, c);
    eng::GameObject* stars = eng::GameObject::Create("Stars", mission);
    for (const eng::Vec3& s : plan.stars) markers::star(stars, s);
    eng::GameObject::Create("Grass", mission)->AddComponent<GrassTouched>();

    EndMission* finish = markers::finishPad(mission, plan.finish, plan.finishYaw, kFinishSize, false, kFinishGreen);
    script->myEndWarn = finish->GetComponent<Clignote>();

    const panels::CoursePanel panel = panels::coursePanel(root);
    script->CheckpointUI = panel.root;
    script->CheckObjectif = panel.objective;
    script->CheckRadar = panel.needle;

    if (const std::string fault = courseFinishFault(root); !fault.empty()) eng::logLine("Cone course M" + std::to_string(plan.prefabId) + ": " + fault);
    return root;
}

std::string courseFinishFault(eng::GameObject* assetRoot) {
    CheckMain* course = assetRoot ? assetRoot->GetComponentInChildren<CheckMain>(true) : nullptr;
    if (!course) return "no course script";
    if (!course->firstCheck) return "no checkpoint ring";
    Clignote* marker = course->myEndWarn.get();
    if (!marker) return "no finish marker";
    if (!marker->GetComponent<EndMission>()) return "the finish marker is not on the finish volume";
    if (marker->isWarning) return "the finish is armed before the last ring";
    return {};
}

}  // namespace content
