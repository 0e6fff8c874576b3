#include "content/freeflight/BuildingBuilder.h"

#include <algorithm>
#include <cmath>

#include "content/freeflight/MeshWriter.h"

namespace content {

namespace {

constexpr float kBandPad = 1.5f / 512.f;  // keeps linear filtering inside a band

FacadeBand upperBand(const city::Building& b) {
    if (b.use == city::BuildingUse::Suburban) return FacadeBand::House;
    if (b.use == city::BuildingUse::Farm) return FacadeBand::Planks;
    switch (b.windows) {
        case city::WindowStyle::Grid: return FacadeBand::Grid;
        case city::WindowStyle::Bands: return FacadeBand::Bands;
        case city::WindowStyle::Curtain: return FacadeBand::Curtain;
        case city::WindowStyle::Sparse: return FacadeBand::Sparse;
    }
    return FacadeBand::Grid;
}

float storeyHeight(const city::Building& b) { return b.use == city::BuildingUse::Downtown ? 3.5f : 3.f; }

// One wall from corner p to corner q (bottom), `top` high, storey by storey.
void wall(eng::Mesh& mesh, const city::Building& b, const eng::Vec3& p, const eng::Vec3& q, float ground, float bottom, float top,
          const eng::Vec3& outward) {
    MeshWriter w(mesh);
    const float width = std::hypot(q.x - p.x, q.z - p.z);
    const float bays = std::max(1.f, std::round(width / kFacadeBayWidth));
    const float storey = storeyHeight(b);
    const FacadeBand upper = upperBand(b);
    const bool shops = b.use == city::BuildingUse::Downtown && b.windows != city::WindowStyle::Curtain;
    for (int k = int(std::floor((bottom - ground) / storey + 0.01f));; ++k) {
        const float y0 = std::max(bottom, ground + float(k) * storey), y1 = std::min(top, ground + float(k + 1) * storey);
        if (y1 - y0 < 0.05f) break;
        const FacadeBand band = (k == 0 && shops) ? FacadeBand::Shopfront : upper;
        const float v0 = float(int(band)) / kFacadeBands + kBandPad, v1 = float(int(band) + 1) / kFacadeBands - kBandPad;
        // A storey cut short at the top shows the lower part of its band.
        const float fTop = (ground + float(k + 1) * storey - y1) / storey, fBottom = (y0 - (ground + float(k) * storey)) / storey;
        const float vTop = v0 + (v1 - v0) * fTop, vBottom = v1 - (v1 - v0) * fBottom;
        const eng::Vec2 uv[4] = {{0, vBottom}, {bays, vBottom}, {bays, vTop}, {0, vTop}};
        w.quad({p.x, y0, p.z}, {q.x, y0, q.z}, {q.x, y1, q.z}, {p.x, y1, p.z}, outward, b.wallColor, uv);
        if (y1 >= top) break;
    }
}

void gable(eng::Mesh& mesh, const city::OrientedBox& part, const city::Building& b) {
    MeshWriter w(mesh);
    // Ridge along the longer side.
    const bool alongZ = part.halfExtents.z >= part.halfExtents.x;
    const eng::Vec3 along = alongZ ? part.axisZ() : part.axisX(), across = alongZ ? part.axisX() : part.axisZ();
    const float halfLong = alongZ ? part.halfExtents.z : part.halfExtents.x, halfShort = alongZ ? part.halfExtents.x : part.halfExtents.z;
    const float eave = part.center.y + part.halfExtents.y, ridge = eave + halfShort * 0.7f;
    const eng::Vec3 c{part.center.x, eave, part.center.z};
    const float over = 0.3f;  // eaves stick out a little
    for (float side : {-1.f, 1.f}) {
        const eng::Vec3 e0 = c + across * (side * (halfShort + over)) - along * (halfLong + over);
        const eng::Vec3 e1 = c + across * (side * (halfShort + over)) + along * (halfLong + over);
        const eng::Vec3 r0 = eng::Vec3(c.x, ridge, c.z) - along * (halfLong + over), r1 = eng::Vec3(c.x, ridge, c.z) + along * (halfLong + over);
        w.quad(e0, e1, r1, r0, across * side + eng::vec::up, b.roofColor);
        const eng::Vec3 g0 = c + across * (side * halfShort) + along * (side * halfLong), g1 = c - across * (side * halfShort) + along * (side * halfLong);
        w.triangle(g0, g1, eng::Vec3(c.x, ridge, c.z) + along * (side * halfLong), along * side, b.wallColor);
    }
}

void part(const city::Building& b, const city::OrientedBox& part, bool last, const CityMaterials& m, TileMeshes& tiles) {
    const int layer = city::layerIndex(b.layer);
    eng::Mesh& walls = tiles.at(part.center, layer, m.facade);
    const eng::Vec3 ax = part.axisX() * part.halfExtents.x, az = part.axisZ() * part.halfExtents.z;
    const eng::Vec3 c = part.center;
    const eng::Vec3 corners[4] = {c - ax - az, c + ax - az, c + ax + az, c - ax + az};
    const float ground = b.footprint.center.y, bottom = part.center.y - part.halfExtents.y, top = part.center.y + part.halfExtents.y;
    for (int i = 0; i < 4; ++i) {
        const eng::Vec3 p = corners[i], q = corners[(i + 1) % 4];
        const eng::Vec3 mid = (p + q) * 0.5f;
        wall(walls, b, p, q, ground, bottom, top, {mid.x - c.x, 0, mid.z - c.z});
    }
    eng::Mesh& roof = tiles.at(part.center, layer, m.plain);
    if (last && b.gableRoof) {
        gable(roof, part, b);
    } else {
        MeshWriter w(roof);
        w.quad({corners[0].x, top, corners[0].z}, {corners[1].x, top, corners[1].z}, {corners[2].x, top, corners[2].z},
               {corners[3].x, top, corners[3].z}, eng::vec::up, b.roofColor);
        // A low parapet so flat roofs have an edge against the sky.
        if (b.use == city::BuildingUse::Downtown) {
            const eng::Color lip{b.wallColor.r * 0.8f, b.wallColor.g * 0.8f, b.wallColor.b * 0.8f};
            for (int i = 0; i < 4; ++i) {
                const eng::Vec3 p = corners[i], q = corners[(i + 1) % 4];
                const eng::Vec3 out = glm::normalize(eng::Vec3((p + q) * 0.5f - c) * eng::Vec3(1, 0, 1));
                w.quad({p.x, top, p.z}, {q.x, top, q.z}, {q.x, top + 0.8f, q.z}, {p.x, top + 0.8f, p.z}, out, lip);
                w.quad({p.x, top + 0.8f, p.z}, {q.x, top + 0.8f, q.z}, eng::Vec3(q.x, top + 0.8f, q.z) - out * 0.3f,
                       eng::Vec3(p.x, top + 0.8f, p.z) - out * 0.3f, eng::vec::up, lip);
            }
        }
    }
}

}  // namespace

void buildBuildings(const city::CityLayout& city, const CityMaterials& m, TileMeshes& tiles, TileColliders& solids) {
    for (const city::Building& b : city.scenery.buildings) {
        for (std::size_t i = 0; i < b.parts.size(); ++i) {
            part(b, b.parts[i], i + 1 == b.parts.size(), m, tiles);
            solids.box(city::layerIndex(b.layer), b.parts[i]);
        }
        for (const city::OrientedBox& unit : b.roofUnits)
            MeshWriter(tiles.at(unit.center, city::layerIndex(city::SceneryLayer::Small), m.plain))
                .box(unit, {b.roofColor.r * 0.8f + 0.15f, b.roofColor.g * 0.8f + 0.15f, b.roofColor.b * 0.8f + 0.15f});
    }
}

}  // namespace content
