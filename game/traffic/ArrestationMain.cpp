#include "game/traffic/ArrestationMain.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "game/core/Texts.h"
#include "game/core/Utils.h"
#include "game/missions/ManageMission.h"
#include "game/missions/OneRMission.h"
#include "game/missions/Patrolia.h"
#include "game/missions/scenarios/ScenarioPanel.h"
#include "game/traffic/ArrestAiController.h"
#include "game/traffic/TSSimpleCar.h"
#include "game/vehicle/GyroManage.h"
#include "game/vehicle/MyPlayerManager.h"

namespace {

using Status = Config::ArrestStatusType;

constexpr float kLostBelow = 1.f;    // s left
constexpr float kRetryWinAfter = 0.2f;

void lightsAndSiren(bool on) {
    if (MyPlayerManager* p = Config::MyPlayer.get())
        if (GyroManage* gyro = p->myGyro.get()) gyro->SetForceGyro(on);
}

float headingDegrees(const eng::Transform& t) {
    const eng::Vec3 f = t.forward();
    return std::atan2(f.x, f.z) * eng::kRad2Deg;
}

}  // namespace

ArrestationMain::ArrestationMain() { registerInvocable("MissionOK", &ArrestationMain::MissionOK); }

bool ArrestationMain::missionRunning() {
    return (Config::Step == Config::stepInGame || Config::Step == Config::stepInGameButNotReady) &&
           Config::MissionStep == Config::mstepInGame;
}

void ArrestationMain::Start() {
    if (MyPlayerManager* p = Config::MyPlayer.get())
        myPlayer = p->gameObject();
    else
        myPlayer = eng::GameObject::Find("Player");
    const OneRMission* mission = Config::currentRMISSION.get();
    aiCar = mission ? mission->ArrestCar.get() : nullptr;
    aiProfile = Config::ProfileType(std::clamp(mission ? mission->ArrestProfile : 0, 0, int(Config::ProfileType::Agressive)));
    TSSimpleCar* suspect = aiCar.get();
    if (suspect)
        suspect->myArrestMission = this;
    else
        eng::logLine("ArrestationMain: the call has no suspect; only the countdown can end it");
    NeedDamage = 0.6f;
    if (suspect)
        if (ArrestAiController* driver = suspect->arrestAI.get()) {
            driver->arrestSpeedCoef = 0;
            driver->isWaitingPlayer = -1;
            driver->currentMaxSpeed = driver->originalMaxSpeed * (1 + 0.f);
        }
    isFinnished = false;
    mytime = mission ? mission->Timeleft : 0.f;
    if (Patrolia* dispatcher = Config::mySkidvane.get()) dispatcher->PauseTraffic(false, true);

    RefreshArrestObjectif(mission ? mission->DefaultObjectif : std::string());
    RefreshArrestTimeleft(mytime, true);
    RefreshArrestProfile(Config::ProfileTypeName(aiProfile));
    RefreshArrestProgress(0);
}

void ArrestationMain::Update() {
    const float dt = eng::Time::deltaTime();
    TSSimpleCar* suspect = aiCar.get();
    const eng::GameObject* me = myPlayer.get();
    if (me && suspect)
        myParam2Point.calculParam(me->transform().position(), suspect->transform().position(), headingDegrees(me->transform()));

    if (Config::Step == Config::stepInGame && !isFinnished) {
        mytime -= dt;
        if (mytime < kLostBelow) {
            mytime = 0;
            RefreshArrestTimeleft(mytime, false);
            missionFailed(tr(TextId::TooSlow));
            // Nothing else this frame: no siren and no chase behind the lost dialog.
            return;
        }
        RefreshArrestTimeleft(mytime, false);
        if (suspect && suspect->ArrestStatus == Status::Wait && myParam2Point.distanceXZ < kFleeDistance) {
            lightsAndSiren(true);
            suspect->SetArrestStatus(Status::Run);
        }
    }

    if (suspect && !isFinnished && suspect->ArrestStatus == Status::Run)
        if (const ArrestAiController* driver = suspect->arrestAI.get(); driver && driver->isInWater()) AIFailedWater();

    const float now = ArrestRadar ? ArrestRadar->transform().localEulerAngles().z : 0.f;
    RefreshArrestRadar(scenario::turnNeedle(now, -myParam2Point.angleXZ, dt));
}

void ArrestationMain::SetCarDamage() {
    if (isFinnished || !missionRunning()) return;
    CarDamage += eng::Time::deltaTime() * kDamagePerSecond;
    RefreshArrestProgress(NeedDamage > 0 ? CarDamage / NeedDamage : 1.f);
    if (CarDamage >= NeedDamage) {
        RefreshArrestObjectif(tr(TextId::WellDone));
        endWithSuccess(false);
    }
}

void ArrestationMain::AIFailedWater() {
    if (isFinnished || !missionRunning()) return;
    endWithSuccess(true);
}

void ArrestationMain::endWithSuccess(bool inWater) {
    isFinnished = true;
    if (TSSimpleCar* suspect = aiCar.get()) suspect->ForceFinnishCrashed(inWater);
    Invoke("MissionOK", kWinDelay);
}

void ArrestationMain::MissionOK() {
    // Lost in the meantime (the police car drowned) or already over: no reward.
    if (Config::MissionStep != Config::mstepInGame || Config::Step == Config::stepFinFailed) return;
    if (!missionRunning()) {
        // Another screen is on top of the running call; the win waits for it.
        Invoke("MissionOK", kRetryWinAfter);
        return;
    }
    isFinnished = true;
    if (ManageMission* missions = Config::myMissionManager.get()) missions->WinMission();
    if (eng::GameObject* ui = MissionUI.get()) ui->SetActive(false);
    lightsAndSiren(false);
}

void ArrestationMain::missionFailed(const std::string& msg) {
    isFinnished = true;
    Config::failedExplication = msg;
    if (ManageMission* missions = Config::myMissionManager.get()) missions->LostMission();
    if (eng::GameObject* ui = MissionUI.get()) ui->SetActive(false);
    lightsAndSiren(false);
}

void ArrestationMain::RefreshArrestTimeleft(float t, bool forceWhite) {
    scenario::showCountdown(ArrestTimeleft.get(), t, forceWhite);
}

void ArrestationMain::RefreshArrestObjectif(const std::string& m) {
    if (eng::ui::Text* text = ArrestObjectif.get()) text->text = m;
}

void ArrestationMain::RefreshArrestProfile(const std::string& m) {
    if (eng::ui::Text* text = ArrestProfile.get()) text->text = m;
}

void ArrestationMain::RefreshArrestRadar(float a) {
    if (eng::GameObject* needle = ArrestRadar.get()) needle->transform().setLocalEulerAngles({0, 0, a});
}

void ArrestationMain::RefreshArrestProgress(float p) {
    if (eng::ui::Image* bar = ArrestProgress.get()) bar->fillAmount = eng::clamp01(p);
}
