#include "content/trafficcars/LaneSurface.h"

#include <cmath>

namespace content {

std::shared_ptr<eng::CollisionMesh> laneSurfaceMesh(const traffic::LaneGraph& graph, float halfWidth) {
    auto mesh = std::make_shared<eng::CollisionMesh>();
    for (const traffic::Lane& lane : graph.lanes())
        for (std::size_t i = 0; i + 1 < lane.points.size(); ++i) {
            const eng::Vec3 a = lane.points[i], b = lane.points[i + 1];
            const eng::Vec3 d{b.x - a.x, 0, b.z - a.z};
            const float len = std::sqrt(d.x * d.x + d.z * d.z);
            if (len < 1e-3f) continue;
            const eng::Vec3 side = eng::Vec3{d.z, 0, -d.x} * (halfWidth / len);
            const eng::Vec3 along = d * (0.5f / len);  // overlap the next piece so no seam opens in curves
            const auto first = std::uint32_t(mesh->vertices.size());
            for (eng::Vec3 v : {a - side - along, a + side - along, b + side + along, b - side + along}) mesh->vertices.push_back(v);
            for (std::uint32_t k : {0u, 2u, 1u, 0u, 3u, 2u}) mesh->indices.push_back(first + k);
        }
    return mesh;
}

}  // namespace content
