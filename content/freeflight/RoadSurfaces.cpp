#include "content/freeflight/RoadSurfaces.h"

#include <algorithm>
#include <cmath>

#include "content/city/SceneryLayer.h"
#include "content/freeflight/MeshWriter.h"

namespace content {

namespace {
constexpr int kGround = city::layerIndex(city::SceneryLayer::Ground);
}

void RoadSurfaces::strip(const PolylineWalker& line, float s0, float s1, float left, float right, const StripStyle& style) {
    if (s1 - s0 < 0.01f) return;
    const eng::Vec3 lift{0, style.lift, 0};
    const std::vector<float> at = line.breaks(s0, s1, style.step);
    for (std::size_t k = 0; k + 1 < at.size(); ++k) {
        const float a = at[k], b = at[k + 1];
        const eng::Vec3 pa = line.pointAt(a) + lift, pb = line.pointAt(b) + lift;
        const eng::Vec3 ra = PolylineWalker::rightOf(line.directionAt(a)), rb = PolylineWalker::rightOf(line.directionAt(b - 0.001f));
        const eng::Vec3 q[4] = {pa + ra * left, pa + ra * right, pb + rb * right, pb + rb * left};
        MeshWriter(tiles_.at((pa + pb) * 0.5f, kGround, materials_.plain)).quad(q[0], q[1], q[2], q[3], eng::vec::up, style.color);
        if (style.collide) colliders_.quad(kGround, q[0], q[1], q[2], q[3]);
    }
}

void RoadSurfaces::wall(const PolylineWalker& line, float s0, float s1, float at, float lift0, float lift1, const eng::Color& color,
                        const eng::Vec3& outwardSide) {
    if (s1 - s0 < 0.01f) return;
    const std::vector<float> cuts = line.breaks(s0, s1, 40.f);
    for (std::size_t k = 0; k + 1 < cuts.size(); ++k) {
        const float a = cuts[k], b = cuts[k + 1];
        const eng::Vec3 ra = PolylineWalker::rightOf(line.directionAt(a)), rb = PolylineWalker::rightOf(line.directionAt(b - 0.001f));
        const eng::Vec3 pa = line.pointAt(a) + ra * at, pb = line.pointAt(b) + rb * at;
        const eng::Vec3 out = ra * outwardSide.x;
        MeshWriter(tiles_.at((pa + pb) * 0.5f, kGround, materials_.plain))
            .quad(pa + eng::Vec3(0, lift0, 0), pb + eng::Vec3(0, lift0, 0), pb + eng::Vec3(0, lift1, 0), pa + eng::Vec3(0, lift1, 0), out,
                  color);
    }
}

void RoadSurfaces::dashes(const PolylineWalker& line, float s0, float s1, float at, float width, float dash, float period,
                          const StripStyle& style) {
    for (float s = s0; s + dash <= s1; s += period) strip(line, s, s + dash, at - width * 0.5f, at + width * 0.5f, style);
}

void RoadSurfaces::disc(const eng::Vec3& center, float radius, const StripStyle& style) {
    const eng::Vec3 c = center + eng::Vec3(0, style.lift, 0);
    MeshWriter(tiles_.at(c, kGround, materials_.plain)).disc(c, radius, 20, style.color);
    if (style.collide)
        for (int i = 0; i < 20; ++i) {
            const float a0 = float(i) / 20.f * 6.2831853f, a1 = float(i + 1) / 20.f * 6.2831853f;
            const eng::Vec3 p0 = c + eng::Vec3(std::sin(a0), 0, std::cos(a0)) * radius, p1 = c + eng::Vec3(std::sin(a1), 0, std::cos(a1)) * radius;
            colliders_.quad(kGround, c, p0, p1, c);
        }
}

void RoadSurfaces::flatBox(const city::OrientedBox& area, const StripStyle& style) {
    const eng::Vec3 ax = area.axisX() * area.halfExtents.x, az = area.axisZ() * area.halfExtents.z;
    const eng::Vec3 c = area.center + eng::Vec3(0, style.lift, 0);
    const eng::Vec3 q[4] = {c - ax - az, c + ax - az, c + ax + az, c - ax + az};
    MeshWriter(tiles_.at(c, kGround, materials_.plain)).quad(q[0], q[1], q[2], q[3], eng::vec::up, style.color);
    if (style.collide) colliders_.quad(kGround, q[0], q[1], q[2], q[3]);
}

}  // namespace content

namespace content {

void RoadSurfaces::groundPatch(const city::OrientedBox& area, const StripStyle& style, const city::HeightField& ground, float cell) {
    const int nx = std::max(1, int(std::ceil(2.f * area.halfExtents.x / cell))), nz = std::max(1, int(std::ceil(2.f * area.halfExtents.z / cell)));
    const eng::Vec3 ax = area.axisX(), az = area.axisZ();
    auto at = [&](int i, int k) {
        eng::Vec3 p = area.center + ax * (-area.halfExtents.x + 2.f * area.halfExtents.x * float(i) / float(nx)) +
                      az * (-area.halfExtents.z + 2.f * area.halfExtents.z * float(k) / float(nz));
        p.y = ground.height(p.x, p.z) + style.lift;
        return p;
    };
    for (int k = 0; k < nz; ++k)
        for (int i = 0; i < nx; ++i) {
            const eng::Vec3 q[4] = {at(i, k), at(i + 1, k), at(i + 1, k + 1), at(i, k + 1)};
            MeshWriter(tiles_.at(q[0], kGround, materials_.plain)).quad(q[0], q[1], q[2], q[3], eng::vec::up, style.color);
            if (style.collide) colliders_.quad(kGround, q[0], q[1], q[2], q[3]);
        }
}

}  // namespace content
