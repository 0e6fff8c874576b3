/*
 * Runs a timed challenge to reach GOALSPEED with the car's top speed raised for the attempt.
 * Update counts down and compares the displayed speed with the goal; reaching it stops the clock
 * and schedules MissionOK, while running out of time calls missionFailed. Neither outcome puts the
 * top speed back: that happens in OnDisable, so the object must be disabled for the car to get its
 * own limit again.
 */
#include "game/missions/scenarios/ReachSpeed.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/core/Time.h"
#include "engine/ui/retained/RectTransform.h"
#include "engine/ui/retained/Text.h"
#include "game/core/Config.h"
#include "game/core/Texts.h"
#include "game/missions/ManageMission.h"
#include "game/missions/OneRMission.h"
#include "game/missions/scenarios/ScenarioPanel.h"
#include "game/vehicle/CarPhysics.h"


void ReachSpeed::OnEnable() {
    // Taken off and put back (a reused asset): lift again what OnDisable restored.
    if (started_) liftTopSpeed();
}

void ReachSpeed::Start() {
    started_ = true;
    isFinnished = false;
    isReach240 = false;
    isLost_ = false;
    const OneRMission* mission = Config::currentRMISSION.get();
    mytime = mission ? mission->Timeleft : 0.f;
    if (SpawnStart)
        if (ManageMission* missions = Config::myMissionManager.get()) missions->SpawnCarMission(SpawnStart);
    liftTopSpeed();
    RefreshSpeedObjectif(mission ? mission->DefaultObjectif : std::string(), scenario::kObjectiveGreen);
    RefreshSpeedTimeleft(mytime, true);
    showSpeed(displaySpeed());
}

// liftedCar_ marks a lift in force. Without that check a second call would save the raised limit
// as the car's own, and restoreTopSpeed would then leave the car at it.
void ReachSpeed::liftTopSpeed() {
    CarPhysics* car = scenario::playerCar();
    if (!car || liftedCar_) return;
    lastMaxRealSpeed = car->GetRealMaxspeed();
    liftedCar_ = car;
    car->SetRealMaxspeed(kChallengeTopSpeed);
}

void ReachSpeed::restoreTopSpeed() {
    // Only a value actually taken from a car that is still there goes back.
    if (CarPhysics* car = liftedCar_.get()) car->SetRealMaxspeed(lastMaxRealSpeed);
    // Clearing the reference lets a later OnEnable lift again and makes a repeated restore
    // harmless.
    liftedCar_ = nullptr;
}

void ReachSpeed::OnDisable() { restoreTopSpeed(); }

// The goal is tested against this adjusted speed, the same figure the panel shows, and not against
// the raw Speed.
float ReachSpeed::displaySpeed() const {
    const CarPhysics* car = scenario::playerCar();
    return car ? car->Speed * Config::SpeedAdjust : 0.f;
}

void ReachSpeed::showSpeed(float s) {
    RefreshSpeedSpeed(s);
    // A goal of 0 or less shows a full gauge instead of dividing by it.
    RefreshSpeedIndicateur(GOALSPEED > 0.f ? std::clamp(s / GOALSPEED, 0.f, 1.f) : 1.f);
}

void ReachSpeed::Update() {
    if (Config::Step != Config::stepInGame || isFinnished || isLost_) return;
    // Once the goal is met the clock stops: the announced win cannot turn into a loss.
    if (!isReach240) {
        mytime -= eng::Time::deltaTime();
        // The clock is tested before the speed, so a car that reaches the goal on the very frame
        // time runs out still loses.
        if (mytime < 0.f) {
            missionFailed(texts::Format(TextId::SpeedGoalMissed, {std::to_string(scenario::wholeNumber(GOALSPEED))}));
            return;
        }
    }
    const float s = displaySpeed();
    if (!isReach240 && s >= GOALSPEED) ReachSpeedOK();
    RefreshSpeedTimeleft(mytime, false);
    showSpeed(s);
}

// Runs once per attempt, since isReach240 closes the test in Update. The car may slow down during
// the delay without losing the win.
void ReachSpeed::ReachSpeedOK() {
    isReach240 = true;
    Invoke("MissionOK", kWinDelay);
    if (auto* sound = GetComponent<eng::AudioSource>()) sound->Play();
    scenario::showObject(kmh250.get(), true);
    RefreshSpeedObjectif(tr(TextId::SpeedGoalReached), eng::Color::white());
}

// Does not ask for stepInGame, so a dialog open when the delay ends does not hold back the win.
void ReachSpeed::MissionOK() {
    if (isFinnished || isLost_) return;  // one outcome per call
    // A call already cleared away (aborted behind a dialog) has nobody to pay.
    if (Config::MissionStep != Config::mstepInGame || Config::Step == Config::stepFinFailed) return;
    isFinnished = true;
    if (ManageMission* missions = Config::myMissionManager.get()) missions->WinMission();
    scenario::showObject(ReachSpeedUI.get(), false);
}

void ReachSpeed::missionFailed(const std::string& msg) {
    if (isFinnished || isLost_) return;
    isLost_ = true;
    // Drops a win still waiting in its delay, should the call be failed after the goal was met.
    CancelInvoke("MissionOK");
    Config::failedExplication = msg;
    if (ManageMission* missions = Config::myMissionManager.get()) missions->LostMission();
    scenario::showObject(ReachSpeedUI.get(), false);
}

void ReachSpeed::RefreshSpeedObjectif(const std::string& m, const eng::Color& color) {
    if (eng::ui::Text* t = SpeedObjectif.get()) {
        t->color = color;
        t->text = m;
    }
}

void ReachSpeed::RefreshSpeedTimeleft(float t, bool forceWhite) { scenario::showCountdown(SpeedTimeleft.get(), t, forceWhite); }

void ReachSpeed::RefreshSpeedSpeed(float s) {
    if (eng::ui::Text* t = SpeedSpeed.get()) t->text = scenario::speedText(s);
}

// A v of 0.5 sits at the gauge's own x; with a width of 200, 0.75 lies 50 to the right.
void ReachSpeed::RefreshSpeedIndicateur(float v) {
    eng::ui::RectTransform* gauge = SpeedClampIndicateur.get();
    eng::ui::RectTransform* marker = SpeedIndicateur.get();
    if (!gauge || !marker) return;
    // Gauge and marker share a parent and anchors; only x moves.
    marker->anchoredPosition.x = gauge->anchoredPosition.x + (v - 0.5f) * gauge->rect().width;
}
