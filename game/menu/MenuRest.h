#pragma once
// The menu's 3D set comes to rest when nobody touches anything for a few
// seconds: the turntable and the figure stop where they are and the frame
// loop may stop drawing (see Renderer::markViewStill). Any key, pointer move,
// click, scroll or touch sets them going again; so does a new pose of the
// figure (its occasional idle animation), for as long again.
#include <string>
#include <vector>

#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"

class Menu46;
class PoseAnimation;

class MenuRest : public eng::Behaviour {
public:
    eng::Ref<Menu46> menu;
    eng::Ref<eng::GameObject> set;                 // the 3D decoration (Menu46::my3DModel)
    std::vector<eng::Ref<eng::Behaviour>> movers;  // what moves the set: stopped at rest
    eng::Ref<PoseAnimation> figure;                // watched for a new pose

    static constexpr float kRestAfter = 4.f;  // seconds without input

    void Update() override;
    bool atRest() const { return resting_; }

private:
    static bool anyInput();
    void setMoving(bool moving);
    float quietFor_ = 0;
    bool resting_ = false;
    std::string pose_;
};
