#pragma once
// Drivable surfaces (roads, sidewalks, lots) gathered into one triangle mesh
// collider per ground tile: a few large static shapes instead of thousands.
#include <map>
#include <utility>

#include "engine/physics/CollisionMesh.h"

namespace eng {
class GameObject;
}

namespace content {

class GroundColliders {
public:
    GroundColliders(float worldHalfSize, float tile) : half_(worldHalfSize), tile_(tile) {}
    void quad(const eng::Vec3& a, const eng::Vec3& b, const eng::Vec3& c, const eng::Vec3& d);
    // One object per tile under `parent`, on the ground layer, named `name` + tile.
    int flush(eng::GameObject* parent, const char* name);

private:
    float half_, tile_;
    std::map<std::pair<int, int>, eng::CollisionMesh> tiles_;
};

}  // namespace content
