#pragma once
// A water volume: the car drowns when its roof goes under, and throws spray
// from its left or right wheels while they run through shallow water. Its
// WaterExcept child suspends all of that while the car is inside it.
//
// Wheel counts are kept per volume; Ombre counts the volumes per side, so of
// two overlapping volumes the spray stops only when the last one is left.
#include "engine/scene/Behaviour.h"
#include "engine/scene/Object.h"
#include "game/vehicle/WaterExcept.h"

class WaterTop : public eng::Behaviour {
public:
    int nbColL = 0;
    int nbColR = 0;
    eng::Ref<WaterExcept> myTunnel;

    void Awake() override;
    void OnTriggerEnter(eng::Collider& other) override;
    void OnTriggerExit(eng::Collider& other) override;

private:
    bool tunnelOccupied() const { return myTunnel && myTunnel->exceptWater; }
};
