#pragma once
// Parts every car built on a civilian model shares (the traffic cars and the
// escorted guest's saloon): the body with its hull and engine sound, and the
// smoke and hiss of a crashed engine.
#include "content/trafficcars/TrafficCarModel.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/GameObject.h"

namespace content::trafficparts {

// The rigid body and box hull on `car` and its looping engine sound, heard
// from 3 m up to `engineReach` metres.
void addBody(eng::GameObject* car, const TrafficCarModel& m, float engineVolume, float engineReach);
// Smoke out of the bonnet with its hiss, switched off until a crash.
eng::ParticleSystem* addCrashSmoke(eng::GameObject* car, const TrafficCarModel& m);

}  // namespace content::trafficparts
