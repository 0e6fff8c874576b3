#pragma once
#include "engine/scene/Runtime.h"

// Removes its object a while after the object's first frame.
class DestroyObject : public eng::Behaviour {
public:
    float destroyTime = 1.f;
    void Start() override { eng::Destroy(gameObject(), destroyTime); }
};
