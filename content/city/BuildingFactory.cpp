#include "content/city/BuildingFactory.h"

#include <algorithm>
#include <array>

namespace city {

namespace {

struct Finish {
    eng::Color wall;
    WindowStyle windows;
};

constexpr std::array<Finish, 9> kDowntownFinishes{{
    {{0.72f, 0.72f, 0.70f}, WindowStyle::Grid},     // concrete
    {{0.80f, 0.72f, 0.58f}, WindowStyle::Grid},     // sandstone
    {{0.60f, 0.31f, 0.24f}, WindowStyle::Grid},     // brick
    {{0.24f, 0.34f, 0.42f}, WindowStyle::Curtain},  // dark glass
    {{0.88f, 0.88f, 0.85f}, WindowStyle::Bands},    // white render
    {{0.30f, 0.50f, 0.56f}, WindowStyle::Curtain},  // teal glass
    {{0.74f, 0.58f, 0.36f}, WindowStyle::Bands},    // ochre
    {{0.52f, 0.54f, 0.58f}, WindowStyle::Bands},    // steel grey
    {{0.42f, 0.46f, 0.36f}, WindowStyle::Grid},     // olive stone
}};

constexpr std::array<eng::Color, 7> kHouseWalls{{
    {0.93f, 0.89f, 0.78f}, {0.86f, 0.80f, 0.70f}, {0.78f, 0.86f, 0.88f}, {0.95f, 0.93f, 0.90f},
    {0.84f, 0.72f, 0.60f}, {0.80f, 0.85f, 0.72f}, {0.90f, 0.78f, 0.74f},
}};
constexpr std::array<eng::Color, 4> kHouseRoofs{{
    {0.58f, 0.22f, 0.16f}, {0.35f, 0.30f, 0.28f}, {0.30f, 0.33f, 0.38f}, {0.50f, 0.32f, 0.20f},
}};

eng::Color darker(const eng::Color& c, float f) { return {c.r * f, c.g * f, c.b * f, c.a}; }

// A part standing on `ground` from `bottom` to `top` metres above it, with local offsets inside the plot.
OrientedBox part(const OrientedBox& plot, float offsetX, float offsetZ, float halfX, float halfZ, float bottom,
                 float top) {
    OrientedBox b;
    b.yawDegrees = plot.yawDegrees;
    b.center = plot.center + plot.axisX() * offsetX + plot.axisZ() * offsetZ;
    b.center.y = plot.center.y + (bottom + top) * 0.5f;
    b.halfExtents = {halfX, (top - bottom) * 0.5f, halfZ};
    return b;
}

}  // namespace

Building makeDowntownBuilding(const OrientedBox& plot, float height, eng::Random& r) {
    Building b;
    b.use = BuildingUse::Downtown;
    b.footprint = plot;
    const float hx = plot.halfExtents.x, hz = plot.halfExtents.z;
    const Finish& f = kDowntownFinishes[std::size_t(r.range(0, int(kDowntownFinishes.size())))];
    b.wallColor = f.wall;
    b.windows = height < 12.f && f.windows == WindowStyle::Curtain ? WindowStyle::Grid : f.windows;
    b.roofColor = darker(f.wall, 0.55f);
    float pick = r.value01();
    if (height > 45.f && pick < 0.55f) {
        b.shape = BuildingShape::SteppedTower;
        const float fractions[3] = {0.5f, 0.3f, 0.2f}, scales[3] = {1.f, 0.74f, 0.5f};
        float bottom = 0;
        for (int t = 0; t < 3; ++t) {
            float top = bottom + height * fractions[t];
            b.parts.push_back(part(plot, 0, 0, hx * scales[t], hz * scales[t], bottom, top));
            bottom = top;
        }
    } else if (hx > 11.f && hz > 11.f && pick < 0.85f) {
        b.shape = BuildingShape::LShape;
        float sx = r.value01() < 0.5f ? -1.f : 1.f, sz = r.value01() < 0.5f ? -1.f : 1.f;
        float wing = r.range(0.38f, 0.5f);
        // One wing along the full width at the back, one along the full depth at a side.
        b.parts.push_back(part(plot, 0, sz * hz * (1 - wing), hx, hz * wing, 0, height));
        float h2 = height * r.range(0.55f, 1.f);
        b.parts.push_back(part(plot, sx * hx * (1 - wing), -sz * hz * wing, hx * wing, hz * (1 - wing), 0, h2));
    } else {
        b.shape = BuildingShape::Box;
        b.parts.push_back(part(plot, 0, 0, hx, hz, 0, height));
    }
    b.height = height;
    b.layer = height >= 25.f ? SceneryLayer::Large : SceneryLayer::Medium;
    // Plant on the top roof: it breaks the skyline's flat boxes.
    const OrientedBox& top = b.parts.back();
    float roof = top.center.y + top.halfExtents.y;
    int units = top.halfExtents.x > 6.f && top.halfExtents.z > 6.f ? r.range(0, 4) : 0;
    for (int u = 0; u < units; ++u) {
        float ux = r.range(1.f, std::min(4.f, top.halfExtents.x * 0.3f)), uz = r.range(1.f, std::min(4.f, top.halfExtents.z * 0.3f));
        float ox = r.range(-top.halfExtents.x + ux + 1.f, top.halfExtents.x - ux - 1.f);
        float oz = r.range(-top.halfExtents.z + uz + 1.f, top.halfExtents.z - uz - 1.f);
        OrientedBox unit = top;
        unit.center = top.center + top.axisX() * ox + top.axisZ() * oz;
        float h = r.range(1.2f, 3.5f);
        unit.center.y = roof + h * 0.5f;
        unit.halfExtents = {ux, h * 0.5f, uz};
        b.roofUnits.push_back(unit);
    }
    return b;
}

Building makeHouse(const OrientedBox& plot, eng::Random& r) {
    Building b;
    b.use = BuildingUse::Suburban;
    b.shape = BuildingShape::House;
    b.footprint = plot;
    b.wallColor = kHouseWalls[std::size_t(r.range(0, int(kHouseWalls.size())))];
    b.roofColor = kHouseRoofs[std::size_t(r.range(0, int(kHouseRoofs.size())))];
    b.windows = WindowStyle::Sparse;
    b.gableRoof = true;
    float storeys = r.value01() < 0.6f ? 2.f : 1.f;
    b.height = storeys * 2.9f + 0.4f;
    const float hx = plot.halfExtents.x, hz = plot.halfExtents.z;
    if (hx > 5.f && r.value01() < 0.4f) {
        // A garage on one side; both parts stay inside the plot.
        float side = r.value01() < 0.5f ? -1.f : 1.f;
        b.parts.push_back(part(plot, -side * 0.2f * hx, 0, 0.8f * hx, hz, 0, b.height));
        b.parts.push_back(part(plot, side * (hx - 2.f), 0.3f * hz, 2.f, 0.7f * hz, 0, 2.8f));
    } else {
        b.parts.push_back(part(plot, 0, 0, hx, hz, 0, b.height));
    }
    b.layer = SceneryLayer::Medium;
    return b;
}

Building makeFarmBuilding(const OrientedBox& plot, bool barn, eng::Random& r) {
    Building b = makeHouse(plot, r);
    b.use = BuildingUse::Farm;
    if (barn) {
        b.parts.clear();
        b.wallColor = {0.55f, 0.18f, 0.14f};
        b.roofColor = {0.32f, 0.32f, 0.34f};
        b.height = 7.5f;
        b.parts.push_back(part(plot, 0, 0, plot.halfExtents.x, plot.halfExtents.z, 0, b.height));
        b.windows = WindowStyle::Sparse;
    }
    return b;
}

}  // namespace city
