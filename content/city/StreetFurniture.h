#pragma once
// The things along the roads: sidewalks and kerbs, street lights, trees in
// boulevard medians and on avenue sidewalks, knock-over props, and the light
// posts at every signalled junction.
#include "content/city/CityPlan.h"
#include "content/city/HeightField.h"
#include "content/city/RoadNetwork.h"
#include "content/city/Scenery.h"
#include "engine/core/Random.h"
#include "packages/traffic/LaneGraph.h"

namespace city {

void furnishStreets(const CityPlan& plan, const RoadNetwork& roads, const HeightField& terrain, eng::Random& random,
                    Scenery& scenery);

void placeTrafficLightPosts(const traffic::LaneGraph& lanes, Scenery& scenery);

}  // namespace city
