#pragma once
// What a suspect car reports its contact with the police car to: the arrest
// procedure derives from this, so the traffic car needs nothing of missions.
#include "engine/scene/Behaviour.h"

class CarDamageReceiver : public eng::Behaviour {
public:
    // Once per physics step of contact with the player's car.
    virtual void SetCarDamage() = 0;
};
