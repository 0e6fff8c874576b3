#pragma once
// Houses along the suburban streets, farms by the country roads, garden and
// street trees, and the woods of the open country.
#include "content/city/CityPlan.h"
#include "content/city/HeightField.h"
#include "content/city/RoadClearance.h"
#include "content/city/RoadNetwork.h"
#include "content/city/Scenery.h"
#include "engine/core/Random.h"

namespace city {

void buildSuburbs(const CityPlan& plan, const RoadNetwork& roads, const RoadClearance& clearance,
                  const HeightField& terrain, eng::Random& random, Scenery& scenery);

void plantCountryside(const CityPlan& plan, const RoadClearance& clearance, const HeightField& terrain,
                      std::uint64_t seed, Scenery& scenery);

}  // namespace city
