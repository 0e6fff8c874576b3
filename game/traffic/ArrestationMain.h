#pragma once
// The arrest procedure, on the arrest mission's asset. The suspect drives on
// as traffic until the police car comes within 90 m; then lights and siren
// go on and the suspect flees. Contact with the police car wears it down
// (0.15 a second up to 0.6); the countdown from the call's time loses the
// call. A suspect that ends in water also ends the chase, as a win.
//
// Results count only while the call still runs: after a loss (the police car
// drowned, the time ran out) neither contact nor a pending win pays anything.
#include <string>

#include "engine/scene/GameObject.h"
#include "engine/ui/retained/Image.h"
#include "engine/ui/retained/Text.h"
#include "game/core/Config.h"
#include "game/core/Param2Point.h"
#include "game/traffic/CarDamageReceiver.h"

class TSSimpleCar;

class ArrestationMain : public CarDamageReceiver {
public:
    bool isFinnished = false;
    Param2Point myParam2Point;
    float mytime = 0;
    eng::Ref<eng::GameObject> myPlayer;
    eng::Ref<TSSimpleCar> aiCar;
    float CarDamage = 0;
    float NeedDamage = 0.6f;
    Config::ProfileType aiProfile = Config::ProfileType::Calm;
    eng::Ref<eng::GameObject> MissionUI;
    eng::Ref<eng::ui::Text> ArrestTimeleft;
    eng::Ref<eng::ui::Text> ArrestObjectif;
    eng::Ref<eng::ui::Text> ArrestProfile;
    eng::Ref<eng::GameObject> ArrestRadar;  // turned about the screen normal (a RadarNeedle draws it so)
    eng::Ref<eng::ui::Image> ArrestProgress;

    ArrestationMain();
    void Start() override;
    void Update() override;

    void SetCarDamage() override;
    void AIFailedWater();
    void MissionOK();
    void missionFailed(const std::string& msg);

    void RefreshArrestTimeleft(float t, bool forceWhite);
    void RefreshArrestObjectif(const std::string& m);
    void RefreshArrestProfile(const std::string& m);
    void RefreshArrestRadar(float a);
    void RefreshArrestProgress(float p);

    static constexpr float kFleeDistance = 90.f;  // m
    static constexpr float kDamagePerSecond = 0.15f;
    static constexpr float kWinDelay = 0.8f;      // s

    // The call is still being played: not won, not lost, no other screen on top.
    static bool missionRunning();

private:
    void endWithSuccess(bool inWater);
};
