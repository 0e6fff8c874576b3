#include "game/missions/scenarios/EndMission.h"

#include "engine/physics/Collider.h"
#include "game/core/Config.h"
#include "game/missions/OneRMission.h"
#include "game/missions/scenarios/CheckMain.h"
#include "game/missions/scenarios/GoAMain.h"
#include "game/missions/scenarios/MissionScript.h"
#include "game/ui/Clignote.h"

namespace {
constexpr int kPlayerCarLayer = 8;

// The call is still being played: neither lost nor won, nor cleared away.
bool missionStillRuns() {
    return Config::MissionStep == Config::mstepInGame && Config::Step != Config::stepFinFailed &&
           Config::Step != Config::stepWinMission;
}
}  // namespace

void EndMission::Start() {
    isFin = false;
    myWarn = GetComponent<Clignote>();
}

void EndMission::OnTriggerEnter(eng::Collider& other) {
    if (Config::Step != Config::stepInGame || other.layer() != kPlayerCarLayer || isFin) return;
    Clignote* warn = myWarn.get();
    if (warn && !warn->isWarning) return;
    isFin = true;
    Invoke("FIN", WaitTime);
    if (warn) warn->setWarning(false);
}

void EndMission::FIN() {
    if (Config::Step != Config::stepInGame) {
        // A dialog that opened during the wait (slow frames, pause) does not
        // cancel an arrival: the win comes once driving resumes. After a loss
        // the arrival is spent.
        if (missionStillRuns()) Invoke("FIN", kRetryDelay);
        return;
    }
    const OneRMission* mission = Config::currentRMISSION.get();
    if (mission) {
        if (mission->Type == Config::MissionType::GoA) {
            if (GoAMain* script = scenario::missionScriptFor<GoAMain>(gameObject())) script->MissionOK();
        } else if (mission->Type == Config::MissionType::Checkpoint) {
            if (CheckMain* script = scenario::missionScriptFor<CheckMain>(gameObject())) script->MissionOK();
        }
    }
    isFin = false;
}
