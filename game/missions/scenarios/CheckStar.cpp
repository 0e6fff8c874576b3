#include "game/missions/scenarios/CheckStar.h"

#include "engine/physics/Collider.h"
#include "engine/scene/GameObject.h"
#include "game/missions/scenarios/CheckMain.h"
#include "game/missions/scenarios/MissionScript.h"

namespace {
constexpr int kPlayerCarLayer = 8;
}  // namespace

void CheckStar::Start() {
    // Stars may sit in a container below the course: the script is an ancestor.
    if (!myMission) myMission = scenario::missionScriptFor<CheckMain>(gameObject());
}

void CheckStar::OnTriggerEnter(eng::Collider& other) {
    // Several of the car's colliders may arrive in one step: one star, one chime.
    if (other.layer() != kPlayerCarLayer || !gameObject()->activeSelf()) return;
    gameObject()->SetActive(false);
    if (CheckMain* course = myMission.get()) course->getStar();
}
