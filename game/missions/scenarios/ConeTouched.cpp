/*
 * Passes the entry of the player's car into the cone's trigger on to the course's TouchCone, only
 * while Step is stepInGame; with no course script found, the touch is dropped.
 */
#include "game/missions/scenarios/ConeTouched.h"

#include "engine/physics/Collider.h"
#include "game/core/Config.h"
#include "game/missions/scenarios/CheckMain.h"
#include "game/missions/scenarios/MissionScript.h"

namespace {
constexpr int kPlayerCarLayer = 8;
}  // namespace

void ConeTouched::Awake() {
    if (!myCheckmain) myCheckmain = scenario::missionScriptFor<CheckMain>(gameObject());
}

void ConeTouched::OnTriggerEnter(eng::Collider& other) {
    if (Config::Step != Config::stepInGame || other.layer() != kPlayerCarLayer) return;
    if (CheckMain* course = myCheckmain.get()) course->TouchCone();
}
