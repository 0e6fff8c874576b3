#pragma once
// Picks the places the game needs from the finished road graph: spawn points,
// the fleeing driver's checkpoint networks, bonus stars and mission sites.
#include "content/city/CityLayout.h"
#include "content/city/CityPlan.h"

namespace city {

void planPlaces(const CityPlan& plan, CityLayout& layout);

// A lane place near `near` whose driving direction is within ~45 degrees of `direction`.
traffic::LanePosition laneNear(const traffic::LaneGraph& lanes, const eng::Vec3& near, const eng::Vec3& direction);

// True when p is inside a building's footprint (grown by margin).
bool insideBuilding(const Scenery& scenery, const eng::Vec3& p, float margin);

}  // namespace city
