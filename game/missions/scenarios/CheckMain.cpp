/*
 * Runs a checkpoint course from spawn to a single win or loss. Start places the car and lights the
 * first ring. Each validCheckPoint call then moves currentCheck and RadarGoal along the nextCheck
 * chain, until a ring without a successor turns on the finish marker. Update turns the needle
 * towards RadarGoal while rings remain. missionFailed and MissionOK close the run through
 * ManageMission, and isLost_ and isWon_ shut out whichever comes second.
 */
#include "game/missions/scenarios/CheckMain.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/ui/retained/Text.h"
#include "game/core/Config.h"
#include "game/core/Texts.h"
#include "game/missions/ManageMission.h"
#include "game/missions/OneRMission.h"
#include "game/missions/scenarios/CheckWarn.h"
#include "game/missions/scenarios/RadarNeedle.h"
#include "game/missions/scenarios/ScenarioPanel.h"
#include "game/ui/Clignote.h"
#include "game/vehicle/MyPlayerManager.h"

namespace {
constexpr TextId kConeTouched = TextId::ConeTouched;
}  // namespace

void CheckMain::Awake() { myPlayer = scenario::player(); }

void CheckMain::Start() {
    // The run's state is reset here as well as the car, so nothing from an earlier run decides
    // this one. A course without a first ring is logged and goes on with no current checkpoint.
    if (ManageMission* missions = Config::myMissionManager.get()) missions->SpawnCarMission(SpawnStart);
    currentCheck = firstCheck;
    isFinnished = false;
    isLost_ = false;
    isWon_ = false;
    if (CheckWarn* first = firstCheck.get()) {
        RadarGoal = first->transform().position();
        first->startClignote();
    } else {
        eng::logLine("CheckMain: course '" + gameObject()->name + "' has no first checkpoint");
    }
    const OneRMission* mission = Config::currentRMISSION.get();
    RefreshCheckObjectif(mission ? mission->DefaultObjectif : std::string(), scenario::kObjectiveGreen);
}

void CheckMain::Update() {
    if (Config::Step != Config::stepInGame || isFinnished) return;
    // The player may not have existed yet in Awake, so the lookup is repeated until it succeeds.
    if (!myPlayer) myPlayer = scenario::player();
    MyPlayerManager* p = myPlayer.get();
    RadarNeedle* needle = CheckRadar.get();
    if (!p || !needle) return;
    myParam2Point.calculParam(p->transform().position(), RadarGoal, scenario::playerHeading());
    // The needle turns from its present angle, with the frame time passed along, instead of being
    // set straight to the goal.
    RefreshCheckRadar(scenario::turnNeedle(needle->angle(), -myParam2Point.angleXZ, eng::Time::deltaTime()));
}

void CheckMain::playOwnSound() {
    if (auto* sound = GetComponent<eng::AudioSource>()) sound->Play();
}

void CheckMain::validCheckPoint() {
    if (Config::Step != Config::stepInGame || isLost_ || isWon_) return;
    CheckWarn* passed = currentCheck.get();
    // After the last ring currentCheck is null, so further calls stop here and the finish is armed
    // once.
    if (!passed) return;
    passed->stopClignote(true);
    CheckWarn* next = passed->nextCheck.get();
    if (!next) {
        // Last ring: the finish opens.
        if (Clignote* finish = myEndWarn.get()) {
            finish->setWarning(true);
            RadarGoal = finish->transform().position();
        } else {
            eng::logLine("CheckMain: course '" + gameObject()->name + "' has no finish marker");
        }
        currentCheck = nullptr;
        // This means the rings are done, not that the mission is won: until MissionOK runs, a
        // touched cone still loses.
        isFinnished = true;
        playOwnSound();
        RefreshCheckObjectif(MessageEnd, eng::Color::white());
        return;
    }
    playOwnSound();
    currentCheck = next;
    next->startClignote();
    RadarGoal = next->transform().position();
}

void CheckMain::TouchCone() { missionFailed(tr(kConeTouched)); }

void CheckMain::missionFailed(const std::string& msg) {
    if (isLost_ || isWon_) return;  // one outcome per call
    // The flag and the explanation are set before LostMission, so both are in place during that
    // call and a further outcome is turned away.
    isLost_ = true;
    Config::failedExplication = msg;
    if (ManageMission* missions = Config::myMissionManager.get()) missions->LostMission();
    scenario::showObject(CheckpointUI.get(), false);
}

void CheckMain::getStar() {
    if (eng::AudioSource* chime = audioStar.get()) chime->Play();
}

void CheckMain::MissionOK() {
    if (isLost_ || isWon_) return;
    // The end position is stored before WinMission is called; without a SpawnEnd the Config values
    // stay as they were.
    if (SpawnEnd) {
        Config::ForcePositionCopter = SpawnEnd->position();
        Config::ForceRotationCopter = SpawnEnd->rotation();
    }
    isFinnished = true;
    isWon_ = true;
    if (ManageMission* missions = Config::myMissionManager.get()) missions->WinMission();
    scenario::showObject(CheckpointUI.get(), false);
}

void CheckMain::RefreshCheckRadar(float a) {
    if (RadarNeedle* needle = CheckRadar.get()) scenario::setNeedle(needle->rectTransform(), a);
}

void CheckMain::RefreshCheckObjectif(const std::string& m, const eng::Color& color) {
    if (eng::ui::Text* t = CheckObjectif.get()) {
        t->color = color;
        t->text = m;
    }
}
