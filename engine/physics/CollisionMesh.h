#pragma once
// Triangle data for a MeshCollider, independent of any renderer. Share one
// instance between colliders: the physics builds its search tree once per mesh.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Math.h"

namespace eng {

struct CollisionMesh {
    std::vector<Vec3> vertices;
    std::vector<std::uint32_t> indices;  // three per triangle
    std::vector<Vec2> uvs;               // empty, or one per vertex
};

}  // namespace eng
