#pragma once
#include "engine/scene/Runtime.h"

// Removes its object a while after its creation.
class DestroyTime : public eng::Behaviour {
public:
    float timeDestroy = 3.f;
    void Awake() override { eng::Destroy(gameObject(), timeDestroy); }
};
