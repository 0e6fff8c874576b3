#pragma once
// The fixed frame of the city that every generation stage shares: ground
// level, where downtown, the ring, the suburbs and the country lie, and the
// river's course for this seed. Only the river's phase and the details inside
// blocks vary with the seed; the street plan is the same in every city, so
// the default start and the mission layout always fall on roads.
#include <cstdint>
#include <string>
#include <vector>

#include "content/city/River.h"

namespace city {

struct CityPlan {
    float groundLevel = 40.5f;      // roads and flat ground; the default start rests just above it
    float worldHalfSize = 1700.f;
    float boundaryHalfSize = 1250.f;
    float cityRadius = 860.f;
    float downtownHalfSize = 560.f;  // outermost downtown street lines
    float blockPitch = 80.f;
    float ringHalfSize = 680.f;
    float ringChamfer = 80.f;
    float suburbHalfSize = 1160.f;
    float countryLoopHalfSize = 1450.f;
    float countryRoadEnd = 1640.f;
    float startStreetX = -319.f;     // the suburban street the default start lies on
    float tunnelX = 880.f;
    std::vector<float> bridgeXs{-1450.f, -1040.f, -480.f, 0.f, 480.f, 1040.f, 1450.f};
    float tunnelFloorDepth = 13.f;   // below ground level, under the river bed with room for the roof
    River river;

    std::vector<float> downtownLines() const;  // x (or z) of every downtown street line
    bool isMajorLine(float v) const;           // avenue or boulevard line (continues out of downtown)
    bool isBoulevardLine(float v) const { return v == 0.f; }

    float manhattanFromCenter(float x, float z) const { return std::abs(x) + std::abs(z); }
    bool inDowntown(float x, float z) const { return std::abs(x) < ringHalfSize && std::abs(z) < ringHalfSize; }
    bool inSuburbs(float x, float z) const;
    std::string district(float x, float z) const;
};

CityPlan makeCityPlan(std::uint64_t seed);

}  // namespace city
