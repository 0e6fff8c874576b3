#pragma once
// A destination beacon: a column of rings that fall and wrap around.
#include <vector>

#include "engine/scene/GameObject.h"

class BeaconRing : public eng::Behaviour {};

class Beacon : public eng::Behaviour {
public:
    float minY = 0.f;
    float maxY = 0.f;
    float Speed = 200.f;
    std::vector<eng::Ref<BeaconRing>> allRing;
    eng::Vec3 pos{0, 0, 0};

    void Start() override;
    void Update() override;
};
