#include "content/city/WaterVolumes.h"

#include <cmath>

namespace city {

namespace {

constexpr float kPiece = 40.f;  // m of river per volume

bool overlapXZ(const OrientedBox& a, const OrientedBox& b) {
    // Separating axes of two boxes turned about y.
    const eng::Vec3 axes[4] = {a.axisX(), a.axisZ(), b.axisX(), b.axisZ()};
    eng::Vec3 d = b.center - a.center;
    for (const eng::Vec3& n : axes) {
        auto extent = [&](const OrientedBox& o) {
            return o.halfExtents.x * std::abs(glm::dot(o.axisX(), n)) + o.halfExtents.z * std::abs(glm::dot(o.axisZ(), n));
        };
        if (std::abs(glm::dot(d, n)) > extent(a) + extent(b)) return false;
    }
    return true;
}

}  // namespace

void buildWaterVolumes(const CityPlan& plan, const RoadNetwork& roads, River& river) {
    river.volumes.clear();
    std::vector<OrientedBox> exceptions;
    if (roads.tunnel.road >= 0) exceptions.push_back(roads.tunnel.waterException);
    for (const Bridge& b : roads.bridges) {
        // The deck and the air above it: a car on the bridge is never in the water.
        OrientedBox e = b.deck();
        e.center.y = b.deckHeight + 1.f;
        e.halfExtents.y = 3.f;
        exceptions.push_back(e);
    }
    for (float x = -plan.worldHalfSize; x < plan.worldHalfSize - 0.1f; x += kPiece) {
        float x1 = std::min(x + kPiece, plan.worldHalfSize);
        float z0 = river.centerZ(x), z1 = river.centerZ(x1);
        WaterVolume v;
        v.box.center = {(x + x1) * 0.5f, (river.surfaceHeight + river.bedHeight) * 0.5f, (z0 + z1) * 0.5f};
        float len = std::hypot(x1 - x, z1 - z0);
        // Long axis along the course; a little overlap so no gap opens between pieces.
        v.box.yawDegrees = std::atan2(x1 - x, z1 - z0) * eng::kRad2Deg;
        v.box.halfExtents = {river.halfWidth * std::cos(std::atan2(z1 - z0, x1 - x)), (river.surfaceHeight - river.bedHeight) * 0.5f,
                             len * 0.5f + 1.f};
        for (const OrientedBox& e : exceptions)
            if (overlapXZ(v.box, e)) v.exceptions.push_back(e);
        river.volumes.push_back(std::move(v));
    }
}

}  // namespace city
