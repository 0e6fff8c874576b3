#pragma once
// The escort mission, on the escort asset: places the player's car at the
// start behind the escorted car, measures the gap every frame (display metres:
// ground metres / 1.5) onto the panel's readout and gauge, loses the call when
// the gap grows past the limit and wins it 0.8 s after the escorted car ends
// its route or crashes. No countdown.
#include <string>

#include "engine/core/Math.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/retained/RectTransform.h"
#include "engine/ui/retained/Text.h"

class AICarController;

class FollowCar : public eng::Behaviour {
public:
    eng::Ref<eng::GameObject> SpawnStart;
    float DistanceFailed = 60;  // display metres
    eng::Ref<eng::GameObject> myCar;
    eng::Ref<AICarController> aiCar;
    float distance = 0;
    eng::Vec2 v2Heli{0}, v2Car{0};
    bool isFinnish = false;
    eng::Ref<eng::GameObject> EscortUI;
    eng::Ref<eng::ui::Text> EscortDistance;
    eng::Ref<eng::ui::Text> EscortObjectif;
    eng::Ref<eng::ui::RectTransform> EscortClampIndicateur;
    eng::Ref<eng::ui::RectTransform> EscortIndicateur;

    static constexpr float kDefaultDistanceFailed = 60;

    FollowCar();
    void Start() override;
    void Update() override;

    void missionOK();
    void missionFailed(const std::string& msg);
    void RefreshEscortObjectif(const std::string& m);
    void RefreshEscortDistance(float d);
    void RefreshEscortIndicateur(float v);

    // The gap in display metres as it stands now (0 without both cars).
    float measureGap();

private:
    bool lost_ = false;
};
