#pragma once
// Flat strips laid along a polyline, into the ground tiles (and optionally
// the drivable colliders): the one shape roads, marks, sidewalks and kerbs
// are all made of.
#include "content/city/HeightField.h"
#include "content/city/OrientedBox.h"
#include "content/freeflight/CityMaterials.h"
#include "content/freeflight/TileColliders.h"
#include "content/freeflight/PolylineWalker.h"
#include "content/freeflight/TileMeshes.h"

namespace content {

struct StripStyle {
    eng::Color color{1, 1, 1};
    float lift = 0.f;       // above the line's own height
    bool collide = false;   // also a drivable surface
    float step = 40.f;      // longest quad along the line (corners of the line always get a break)
};

class RoadSurfaces {
public:
    RoadSurfaces(TileMeshes& tiles, TileColliders& colliders, const CityMaterials& materials)
        : tiles_(tiles), colliders_(colliders), materials_(materials) {}

    // The band between lateral offsets `left` and `right` (metres, positive to the right) from s0 to s1.
    void strip(const PolylineWalker& line, float s0, float s1, float left, float right, const StripStyle& style);
    // A vertical face along the line at lateral offset `at`, from lift0 to lift1 above it (kerb fronts).
    void wall(const PolylineWalker& line, float s0, float s1, float at, float lift0, float lift1, const eng::Color& color,
              const eng::Vec3& outwardSide);
    // Dashes of `dash` metres every `period` metres.
    void dashes(const PolylineWalker& line, float s0, float s1, float at, float width, float dash, float period, const StripStyle& style);
    void disc(const eng::Vec3& center, float radius, const StripStyle& style);
    void flatBox(const city::OrientedBox& area, const StripStyle& style);
    // The same area laid over the ground in cells of about `cell` metres (car parks on gently rolling land).
    void groundPatch(const city::OrientedBox& area, const StripStyle& style, const city::HeightField& ground, float cell = 8.f);

private:
    TileMeshes& tiles_;
    TileColliders& colliders_;
    const CityMaterials& materials_;
};

}  // namespace content
