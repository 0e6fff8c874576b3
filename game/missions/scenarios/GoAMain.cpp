/*
 * Runs a timed drive to a beacon. Each Update measures distance and bearing first, then, only in
 * stepInGame, runs the clock and tests for the end, and last turns the needle. A win comes from
 * the arrival volume calling MissionOK or from the distance test here; a loss comes from the
 * clock. Both outcomes close through endPanel, and the first one blocks the other.
 */
#include "game/missions/scenarios/GoAMain.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Time.h"
#include "engine/ui/retained/Text.h"
#include "game/core/Config.h"
#include "game/core/Texts.h"
#include "game/missions/ManageMission.h"
#include "game/missions/OneRMission.h"
#include "game/missions/scenarios/EndMission.h"
#include "game/missions/scenarios/MissionScript.h"
#include "game/missions/scenarios/RadarNeedle.h"
#include "game/missions/scenarios/ScenarioPanel.h"
#include "game/vehicle/GyroManage.h"
#include "game/vehicle/MyPlayerManager.h"

namespace {
// The readout's metres are the game's own short ones.
constexpr float kDistanceScale = 1.8f;
constexpr TextId kTooSlow = TextId::TooSlow;
}  // namespace

void GoAMain::Awake() { myPlayer = scenario::player(); }

void GoAMain::Start() {
    isFinnished = false;
    isLost_ = false;
    const OneRMission* mission = Config::currentRMISSION.get();
    mytime = mission ? mission->Timeleft : 0.f;
    if (!arrival) arrival = scenario::assetRoot(gameObject())->GetComponentInChildren<EndMission>(true);
    measure();
    RefreshGoaObjectif(mission ? mission->DefaultObjectif : std::string());
    RefreshGoaTimeleft(mytime, true);
    if (GyroManage* lights = scenario::playerLights()) lights->SetForceGyro(true);
}

// Without a player or a beacon the last measured values stay in place. The player is looked up
// again here in case Awake ran before there was one.
void GoAMain::measure() {
    if (!myPlayer) myPlayer = scenario::player();
    MyPlayerManager* p = myPlayer.get();
    if (!p || !Beacon) return;
    myParam2Point.calculParam(p->transform().position(), Beacon->position(), scenario::playerHeading());
    RefreshGoaDistance(myParam2Point.distanceXZ / kDistanceScale);
}

// isFin is set when the car enters the volume and cleared only after FIN has called MissionOK, so
// the clock cannot slip in between.
bool GoAMain::arrivalPending() const {
    const EndMission* end = arrival.get();
    return end && end->isFin;
}

void GoAMain::Update() {
    measure();
    if (Config::Step == Config::stepInGame && !isFinnished && !isLost_) {
        // An arrival waiting for its win is not overtaken by the clock.
        if (!arrivalPending()) mytime -= eng::Time::deltaTime();
        // Time is up below 1, not at 0: a Timeleft of 60 is lost after just over 59 seconds of
        // driving.
        if (mytime < 1.f && !arrivalPending()) {
            mytime = 0;
            missionFailed(tr(kTooSlow));
        } else {
            RefreshGoaTimeleft(mytime, false);
            // EndDistance is compared with the unscaled distance, not the readout: 20 is reached
            // when the panel shows about 11.
            if (EndWithDistance && myParam2Point.distanceXZ < EndDistance) MissionOK();
        }
    }
    // The needle's positive angle turns anticlockwise, hence the reversed sign. The turn starts
    // from the angle read back from the needle, so no copy is kept here.
    if (RadarNeedle* needle = GoaRadar.get())
        RefreshGoaRadar(scenario::turnNeedle(needle->angle(), -myParam2Point.angleXZ, eng::Time::deltaTime()));
}

// Also releases the lights that Start forced on, so every ending has to pass through here.
void GoAMain::endPanel() {
    if (eng::AudioSource* alarm = audioAlarm.get(); alarm && alarm->isPlaying()) alarm->Stop();
    scenario::showObject(GoaUI.get(), false);
    if (GyroManage* lights = scenario::playerLights()) lights->SetForceGyro(false);
}

void GoAMain::MissionOK() {
    if (isFinnished || isLost_) return;  // one outcome per call
    isFinnished = true;
    if (ManageMission* missions = Config::myMissionManager.get()) missions->WinMission();
    endPanel();
}

void GoAMain::missionFailed(const std::string& msg) {
    if (isFinnished || isLost_) return;
    isLost_ = true;
    Config::failedExplication = msg;
    if (ManageMission* missions = Config::myMissionManager.get()) missions->LostMission();
    endPanel();
}

void GoAMain::RefreshGoaDistance(float d) {
    if (eng::ui::Text* t = GoaDistance.get()) t->text = scenario::metresText(d);
}

void GoAMain::RefreshGoaTimeleft(float t, bool forceWhite) { scenario::showCountdown(GoaTimeleft.get(), t, forceWhite); }

void GoAMain::RefreshGoaObjectif(const std::string& m) {
    if (eng::ui::Text* t = GoaObjectif.get()) t->text = m;
}

void GoAMain::RefreshGoaRadar(float a) {
    if (RadarNeedle* needle = GoaRadar.get()) scenario::setNeedle(needle->rectTransform(), a);
}
