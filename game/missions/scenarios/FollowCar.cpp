/*
 * Runs an escort call from the gap between the player's car and the escorted one. Start places the
 * player and fills the panel; Update then measures the gap and decides the outcome. Too wide a gap
 * loses at once through missionFailed, while the end of the escorted car's drive schedules
 * missionOK. The flags isFinnish and lost_ each stop Update, so the first outcome it reaches is
 * the one that stands.
 */
#include "game/missions/scenarios/FollowCar.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "game/core/Config.h"
#include "game/core/Texts.h"
#include "game/missions/ManageMission.h"
#include "game/missions/OneRMission.h"
#include "game/missions/scenarios/AICarController.h"
#include "game/missions/scenarios/ScenarioPanel.h"
#include "game/vehicle/MyPlayerManager.h"

namespace {

constexpr float kGroundToDisplay = 1.5f;
constexpr float kWinDelay = 0.8f;
constexpr float kRetryWinAfter = 0.2f;
const eng::Color kGapRed{1, 0.25f, 0.2f, 1};

}  // namespace

FollowCar::FollowCar() { registerInvocable("missionOK", &FollowCar::missionOK); }

// Works on x and z only, so a difference in height does not widen the gap. The result is in ground
// metres; Start and Update divide it by kGroundToDisplay.
float FollowCar::measureGap() {
    const eng::GameObject* me = myCar.get();
    const AICarController* car = aiCar.get();
    if (!me || !car) return 0.f;
    const eng::Vec3 a = me->transform().position(), b = car->transform().position();
    v2Heli = {a.x, a.z};
    v2Car = {b.x, b.z};
    return glm::length(v2Heli - v2Car);
}

void FollowCar::Start() {
    // The negated comparison also catches NaN, which a plain test for 0 or less would let through.
    if (!(DistanceFailed > 0) || !std::isfinite(DistanceFailed)) {
        // A limit of 0 or less would lose the call on its first frame (and divide by it).
        eng::logLine("FollowCar: no usable gap limit, using " + std::to_string(int(kDefaultDistanceFailed)) + " m");
        DistanceFailed = kDefaultDistanceFailed;
    }
    if (!aiCar) eng::logLine("FollowCar: no escorted car, the call cannot end but by falling behind");
    if (ManageMission* missions = Config::myMissionManager.get())
        if (eng::GameObject* start = SpawnStart.get()) missions->SpawnCarMission(&start->transform());
    isFinnish = false;
    lost_ = false;
    distance = 0;
    if (MyPlayerManager* p = Config::MyPlayer.get()) myCar = p->gameObject();
    distance = std::floor(measureGap()) / kGroundToDisplay;
    const OneRMission* mission = Config::currentRMISSION.get();
    RefreshEscortObjectif(mission ? mission->DefaultObjectif : std::string());
    RefreshEscortDistance(distance);
    RefreshEscortIndicateur(std::clamp(distance / DistanceFailed, 0.f, 1.f));
}

void FollowCar::Update() {
    if (Config::Step != Config::stepInGame || isFinnish || lost_) return;
    distance = measureGap() / kGroundToDisplay;
    RefreshEscortIndicateur(std::clamp(distance / DistanceFailed, 0.f, 1.f));
    RefreshEscortDistance(std::floor(distance));
    AICarController* car = aiCar.get();
    // Whole metres are compared, so a limit of 60 is broken at 61 display metres, which is 91.5 on
    // the ground; 60.9 still passes. This test comes before the arrival test, so a gap too wide on
    // the arrival frame loses.
    if (std::floor(distance) > DistanceFailed) {
        if (car) car->ForceFinnish();
        missionFailed(tr(TextId::Overtaken));
        return;
    }
    if (car && (car->IsFinnished || car->IsCrashed)) {
        // Setting the flag ends the gap checks, so falling behind during the win delay cannot lose
        // the call.
        isFinnish = true;
        Invoke("missionOK", kWinDelay);
    }
}

void FollowCar::missionOK() {
    if (Config::Step == Config::stepInGame) {
        if (ManageMission* missions = Config::myMissionManager.get()) missions->WinMission();
        scenario::showObject(EscortUI.get(), false);
        return;
    }
    // A screen on top of the running call (the slow-frame dialog puts the car back
    // to waiting for the throttle) must not drop the win for good: ask again.
    const bool running = Config::MissionStep == Config::mstepInGame && Config::Step != Config::stepFinFailed && !lost_;
    if (running) Invoke("missionOK", kRetryWinAfter);
}

void FollowCar::missionFailed(const std::string& msg) {
    lost_ = true;
    Config::failedExplication = msg;
    if (ManageMission* missions = Config::myMissionManager.get()) missions->LostMission();
    scenario::showObject(EscortUI.get(), false);
}

void FollowCar::RefreshEscortDistance(float d) {
    eng::ui::Text* text = EscortDistance.get();
    if (!text) return;
    // Red warns above 70 percent of the limit: with 60, from just over 42 display metres.
    text->color = d > 0.7f * DistanceFailed ? kGapRed : eng::Color::white();
    text->text = scenario::metresText(d);
}

void FollowCar::RefreshEscortIndicateur(float v) {
    eng::ui::RectTransform* marker = EscortIndicateur.get();
    const eng::ui::RectTransform* gauge = EscortClampIndicateur.get();
    if (!marker || !gauge) return;
    // The marker moves against v, from half a width right of the gauge's position at 0 to half a
    // width left at 1. With a width of 200, a v of 0.25 puts it 50 to the right.
    marker->anchoredPosition.x = gauge->anchoredPosition.x - (v - 0.5f) * gauge->rect().width;
}

void FollowCar::RefreshEscortObjectif(const std::string& m) {
    if (eng::ui::Text* text = EscortObjectif.get()) text->text = m;
}
