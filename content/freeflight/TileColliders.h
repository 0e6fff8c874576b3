#pragma once
// Static collision gathered into one triangle-mesh collider per map tile and
// layer: roads, trunks and building walls become a few hundred large shapes
// instead of thousands of small ones, which keeps the broadphase small.
#include <map>
#include <tuple>

#include "content/city/OrientedBox.h"
#include "engine/physics/CollisionMesh.h"

namespace eng {
class GameObject;
}

namespace content {

class TileColliders {
public:
    TileColliders(float worldHalfSize, float tile) : half_(worldHalfSize), tile_(tile) {}
    void quad(int layer, const eng::Vec3& a, const eng::Vec3& b, const eng::Vec3& c, const eng::Vec3& d);
    void box(int layer, const city::OrientedBox& box);
    // One object per tile and layer under `parent`, named `name` + tile; returns how many.
    int flush(eng::GameObject* parent, const char* name);

private:
    eng::CollisionMesh& at(int layer, const eng::Vec3& where);
    float half_, tile_;
    std::map<std::tuple<int, int, int>, eng::CollisionMesh> tiles_;  // layer, tile x, tile z
};

}  // namespace content
