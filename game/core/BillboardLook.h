#pragma once
#include "engine/scene/GameObject.h"
#include "game/core/MainCamera.h"

// Faces the same way as the camera.
class BillboardLook : public eng::Behaviour {
public:
    void Update() override {
        if (!camera_) camera_ = findMainCamera();
        eng::GameObject* cam = camera_.get();
        if (!cam) return;
        transform().LookAt(transform().position() + cam->transform().forward(), cam->transform().up());
    }

private:
    eng::Ref<eng::GameObject> camera_;
};
