#pragma once
// Everything the generated city is made of, as plain data: the scene builder
// turns it into meshes, colliders and scene objects without deciding anything
// about the city itself. All positions are world metres (y up); yaw in degrees
// (0 looks along +z, 90 along +x).
#include <cstdint>
#include <string>
#include <vector>

#include "content/city/CityPlaces.h"
#include "content/city/HeightField.h"
#include "content/city/RoadNetwork.h"
#include "content/city/Scenery.h"
#include "content/city/River.h"
#include "packages/traffic/LaneGraph.h"

namespace city {

struct CityLayout {
    std::uint64_t seed = 0;
    float worldHalfSize = 1700.f;     // the world square, and what the minimap covers
    float boundaryHalfSize = 1250.f;  // beyond this the car is outside the playable square
    float cityRadius = 860.f;         // horizontal Manhattan distance from the centre
    eng::Vec3 cityCenter{};           // where the scene object "CityCenter" goes
    eng::Vec3 defaultStart{-319.f, 41.f, -985.f};

    RoadNetwork roads;
    traffic::LaneGraph lanes;  // built from `roads`
    HeightField terrain;
    River river;
    Scenery scenery;
    CityPlaces places;
};

CityLayout generateCity(std::uint64_t seed);

}  // namespace city
