#include "content/city/CityPlan.h"

#include <cmath>

#include "engine/core/Random.h"

namespace city {

std::vector<float> CityPlan::downtownLines() const {
    std::vector<float> out;
    for (float v = -downtownHalfSize; v <= downtownHalfSize + 0.5f; v += blockPitch) out.push_back(v);
    return out;
}

bool CityPlan::isMajorLine(float v) const {
    // Every fourth street from the edge is an avenue, and the middle one the boulevard.
    int k = int(std::lround((v + downtownHalfSize) / blockPitch));
    return isBoulevardLine(v) || k % 4 == 1;
}

bool CityPlan::inSuburbs(float x, float z) const {
    return !inDowntown(x, z) && std::abs(x) <= suburbHalfSize + 40.f && std::abs(z) <= suburbHalfSize + 40.f;
}

std::string CityPlan::district(float x, float z) const {
    if (river.inRiverZone(x, z, 60.f)) return "Riverside";
    if (manhattanFromCenter(x, z) < 300.f) return "Centre";
    if (inDowntown(x, z)) return z > 0 ? (x > 0 ? "North-East" : "North-West") : (x > 0 ? "South-East" : "South-West");
    if (inSuburbs(x, z)) return z > river.baseZ ? "North Bank" : "Suburbs";
    return "Countryside";
}

CityPlan makeCityPlan(std::uint64_t seed) {
    CityPlan p;
    eng::Random r(seed ^ 0x52697665ull);
    p.river.baseZ = 840.f;
    p.river.amplitude = 35.f;
    p.river.wavelength = r.range(200.f, 260.f);
    p.river.phase = r.range(0.f, 6.2831853f);
    p.river.halfWidth = 34.f;
    p.river.bankWidth = 14.f;
    p.river.surfaceHeight = p.groundLevel - 2.2f;
    p.river.bedHeight = p.groundLevel - 6.f;
    return p;
}

}  // namespace city
