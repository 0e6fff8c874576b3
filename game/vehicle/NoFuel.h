#pragma once
// The empty-tank notice removes itself once the refuel dialog has taken over.
#include "engine/scene/Behaviour.h"

class NoFuel : public eng::Behaviour {
public:
    static constexpr float kLifetime = 1.8f;
    void Awake() override;
};
