#pragma once
#include "engine/scene/GameObject.h"
#include "game/core/Param2Point.h"

// Turns its object about the vertical axis with the camera's bearing.
class BillBoardY : public eng::Behaviour {
public:
    float OffsetY = 0.f;
    Param2Point p2p;
    void Update() override;

private:
    eng::Ref<eng::GameObject> camera_;
};
