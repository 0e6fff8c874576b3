#pragma once
// Shows and hides marked scenery by its Manhattan distance to the camera on
// each quality tick (once a second), never every frame.
#include <vector>

#include "engine/scene/GameObject.h"
#include "game/core/DistanceMarkers.h"

class ManageObject : public eng::Behaviour {
public:
    void Awake() override;
    void Update() override;

private:
    std::vector<eng::Ref<DistanceObject>> objects_;
    std::vector<eng::Ref<DistanceObjectMini>> minis_;
    std::vector<eng::Ref<DistanceObjectMission>> missions_;
    std::vector<eng::Ref<DistanceObjectTrack>> tracks_;
    eng::Ref<eng::GameObject> camera_;
};

// A group of objects shown together while the player's car is near.
class ManageObjectDetail : public eng::Behaviour {
public:
    eng::Ref<eng::GameObject> player;
    bool isActive = true;
    float DistanceMult = 1.f;
    std::vector<eng::Ref<eng::GameObject>> allActive;

    void Awake() override;
    void Update() override;
};

// Sets the main camera's per-layer cull distances on its first frame.
class CameraCulling : public eng::Behaviour {
public:
    void Start() override;
};

// Removes objects that are in the scene only for editing.
class DetailShow : public eng::Behaviour {
public:
    std::vector<eng::Ref<eng::GameObject>> objects;
    void Awake() override;
};
