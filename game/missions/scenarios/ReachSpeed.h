#pragma once
// The reach-speed challenge ("Mission" of its asset): lifts the car's top
// speed for the challenge, shows time, speed and a gauge on the game's speed
// scale, announces the goal and wins 3 s later, or loses when time is up.
#include <string>

#include "engine/core/Math.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"

class CarPhysics;
namespace eng {
namespace ui {
class RectTransform;
class Text;
}  // namespace ui
}  // namespace eng

class ReachSpeed : public eng::Behaviour {
public:
    eng::Ref<eng::GameObject> kmh250;
    bool isFinnished = false;
    float mytime = 0;
    bool isReach240 = false;
    float lastMaxRealSpeed = 0;
    eng::Ref<eng::GameObject> ReachSpeedUI;
    eng::Ref<eng::ui::Text> SpeedObjectif;
    eng::Ref<eng::ui::Text> SpeedTimeleft;
    eng::Ref<eng::ui::Text> SpeedSpeed;
    eng::Ref<eng::ui::RectTransform> SpeedClampIndicateur;
    eng::Ref<eng::ui::RectTransform> SpeedIndicateur;
    float GOALSPEED = 250.f;
    // Where the challenge starts (the near end of its straight); none: where the car is.
    eng::Transform* SpawnStart = nullptr;

    static constexpr float kChallengeTopSpeed = 300.f;  // true km/h
    static constexpr float kWinDelay = 3.f;

    ReachSpeed() { registerInvocable("MissionOK", &ReachSpeed::MissionOK); }
    void OnEnable() override;
    void Start() override;
    void Update() override;
    void OnDisable() override;

    void ReachSpeedOK();
    void MissionOK();
    void missionFailed(const std::string& msg);
    void RefreshSpeedObjectif(const std::string& m, const eng::Color& color);
    void RefreshSpeedTimeleft(float t, bool forceWhite);
    void RefreshSpeedSpeed(float s);
    void RefreshSpeedIndicateur(float v);

    bool isLost() const { return isLost_; }

private:
    float displaySpeed() const;
    void liftTopSpeed();
    void restoreTopSpeed();
    void showSpeed(float s);
    bool isLost_ = false;
    bool started_ = false;
    eng::Ref<CarPhysics> liftedCar_;  // set only while the top speed is lifted
};
