#pragma once
// The cone course's script ("Mission" of its asset): puts the car at the
// start, lights one checkpoint ring at a time in chain order with the radar
// needle on it, arms the finish after the last ring, loses on a cone or the
// grass and wins in the finish volume. Stars along the course only chime.
#include <string>

#include "engine/core/Math.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "game/core/Param2Point.h"

class CheckWarn;
class Clignote;
class MyPlayerManager;
class RadarNeedle;
namespace eng {
class AudioSource;
namespace ui {
class Text;
}
}  // namespace eng

class CheckMain : public eng::Behaviour {
public:
    eng::Ref<CheckWarn> firstCheck;
    eng::Ref<CheckWarn> currentCheck;
    eng::Ref<Clignote> myEndWarn;
    std::string MessageEnd;
    bool isFinnished = false;
    eng::Ref<eng::AudioSource> audioStar;
    eng::Ref<MyPlayerManager> myPlayer;
    Param2Point myParam2Point;
    eng::Transform* SpawnStart = nullptr;
    eng::Transform* SpawnEnd = nullptr;
    eng::Vec3 RadarGoal{0, 0, 0};
    eng::Ref<eng::GameObject> CheckpointUI;
    eng::Ref<RadarNeedle> CheckRadar;
    eng::Ref<eng::ui::Text> CheckObjectif;

    void Awake() override;
    void Start() override;
    void Update() override;

    void validCheckPoint();
    void TouchCone();
    void getStar();
    void MissionOK();
    void missionFailed(const std::string& msg);
    void RefreshCheckRadar(float a);
    void RefreshCheckObjectif(const std::string& m, const eng::Color& color);

    bool isLost() const { return isLost_; }
    bool isWon() const { return isWon_; }

private:
    void playOwnSound();
    bool isLost_ = false;
    bool isWon_ = false;
};
