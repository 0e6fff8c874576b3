#pragma once
#include "engine/scene/GameObject.h"

// Holds its object at one fixed world rotation, whatever its parent does.
class KeepUpright : public eng::Behaviour {
public:
    eng::Vec3 KeepRot{0.f, 180.f, 90.f};
    void Awake() override { rotation_ = eng::eulerToQuat(KeepRot); }
    void LateUpdate() override { transform().setRotation(rotation_); }

private:
    eng::Quat rotation_{1, 0, 0, 0};
};
