#pragma once
// The go-to call's script ("Mission" of its asset): counts down from the
// dispatcher's time, shows the distance and a radar needle towards the
// destination, keeps lights and siren on, wins on arrival (its EndMission
// volume, or by distance when the asset asks) and loses when time runs out.
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "game/core/Param2Point.h"

class EndMission;
class MyPlayerManager;
class RadarNeedle;
namespace eng {
class AudioSource;
namespace ui {
class Text;
}
}  // namespace eng

class GoAMain : public eng::Behaviour {
public:
    eng::Transform* Beacon = nullptr;  // the destination marker, inside the asset
    eng::Ref<MyPlayerManager> myPlayer;
    float mytime = 0;
    bool isFinnished = false;
    Param2Point myParam2Point;
    eng::Ref<eng::AudioSource> audioAlarm;
    bool EndWithDistance = false;
    float EndDistance = 20.f;
    eng::Ref<eng::GameObject> GoaUI;
    eng::Ref<eng::ui::Text> GoaDistance;
    eng::Ref<eng::ui::Text> GoaTimeleft;
    eng::Ref<eng::ui::Text> GoaObjectif;
    eng::Ref<RadarNeedle> GoaRadar;
    // The arrival volume; while its arrival is pending the clock is stopped.
    eng::Ref<EndMission> arrival;

    void Awake() override;
    void Start() override;
    void Update() override;

    void MissionOK();
    void missionFailed(const std::string& msg);
    void RefreshGoaDistance(float d);
    void RefreshGoaTimeleft(float t, bool forceWhite);
    void RefreshGoaObjectif(const std::string& m);
    void RefreshGoaRadar(float a);

    bool isLost() const { return isLost_; }

private:
    void measure();
    void endPanel();
    bool arrivalPending() const;
    bool isLost_ = false;
};
