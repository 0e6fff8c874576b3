#pragma once
// Keeps the fog ending at the main camera's far plane, so whatever the
// quality level cuts off fades out instead of popping at the horizon.
#include "engine/scene/Behaviour.h"

namespace content {

class FogFollowsFarPlane : public eng::Behaviour {
public:
    float startFraction = 0.35f;  // fog begins at this share of the far plane

    void LateUpdate() override;

private:
    float applied_ = -1.f;
};

}  // namespace content
