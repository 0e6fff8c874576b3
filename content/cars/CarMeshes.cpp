#include "content/cars/CarMeshes.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace content::carmesh {

namespace {

using eng::Vec2;
using eng::Vec3;

constexpr float kLength = 4.7f;  // bumper to bumper
constexpr float kHalf = kLength / 2;

// A side profile (z, y), convex and counter-clockwise seen from the right,
// extruded across the car. Above `belt` the sides lean in to `topInset`.
struct Profile {
    std::vector<Vec2> points;
    float halfWidth;
    float belt;
    float roof;
    float topInset;
};

float halfWidthAt(const Profile& p, float y) {
    if (y <= p.belt || p.roof <= p.belt) return p.halfWidth;
    return p.halfWidth - p.topInset * std::min(1.f, (y - p.belt) / (p.roof - p.belt));
}

Vec2 flankUv(float z, float y, bool left) {
    const float u = (z + kHalf) / kLength;
    const float v = std::clamp((1.55f - y) / 1.4f, 0.f, 1.f) * 0.5f;
    return {u, left ? v : 0.5f + v};
}

// Point inside the solid being built: every face is turned to face away from it.
Vec3 gInside{0};

void addTri(eng::Mesh& m, Vec3 a, Vec3 b, Vec3 c, Vec2 ua, Vec2 ub, Vec2 uc) {
    Vec3 n = glm::cross(b - a, c - a);
    if (glm::dot(n, n) < 1e-12f) return;
    n = glm::normalize(n);
    if (glm::dot(n, a - gInside) < 0) {
        std::swap(b, c);
        std::swap(ub, uc);
        n = -n;
    }
    const auto base = std::uint32_t(m.positions.size());
    m.positions.insert(m.positions.end(), {a, b, c});
    m.normals.insert(m.normals.end(), {n, n, n});
    m.uvs.insert(m.uvs.end(), {ua, ub, uc});
    m.indices.insert(m.indices.end(), {base, base + 1, base + 2});
}

// Appends the extruded profile; glassFaces marks band faces (between point i
// and i+1) and both caps drawn as glass when `glassCaps`.
void extrude(eng::Mesh& paint, eng::Mesh& glass, const Profile& p, const std::vector<bool>& glassBand, bool glassCaps) {
    const std::size_t n = p.points.size();
    auto at = [&](std::size_t i, float side) {
        const Vec2 q = p.points[i % n];
        return Vec3(side * halfWidthAt(p, q.y), q.y, q.x);
    };
    // Flanks: fans from the first point (the profile is convex).
    for (std::size_t i = 1; i + 1 < n; ++i) {
        eng::Mesh& m = glassCaps ? glass : paint;
        Vec3 r0 = at(0, 1), r1 = at(i, 1), r2 = at(i + 1, 1);
        addTri(m, r0, r2, r1, flankUv(r0.z, r0.y, false), flankUv(r2.z, r2.y, false), flankUv(r1.z, r1.y, false));
        Vec3 l0 = at(0, -1), l1 = at(i, -1), l2 = at(i + 1, -1);
        addTri(m, l0, l1, l2, flankUv(l0.z, l0.y, true), flankUv(l1.z, l1.y, true), flankUv(l2.z, l2.y, true));
    }
    // Band: roof, bonnet, nose, tail, floor.
    for (std::size_t i = 0; i < n; ++i) {
        eng::Mesh& m = (i < glassBand.size() && glassBand[i]) ? glass : paint;
        Vec3 a = at(i, 1), b = at(i + 1, 1), c = at(i + 1, -1), d = at(i, -1);
        auto top = [](const Vec3& v) { return Vec2((v.z + kHalf) / kLength, 0.01f); };
        addTri(m, a, c, b, top(a), top(c), top(b));
        addTri(m, a, d, c, top(a), top(d), top(c));
    }
}

}  // namespace

std::shared_ptr<eng::Mesh> body() {
    eng::Mesh paint, glass;
    // Counter-clockwise seen from the right (+x): z forward, y up.
    Profile hull{{{-kHalf, 0.32f}, {-kHalf + 0.05f, 0.95f}, {-1.75f, 1.0f}, {1.35f, 0.92f}, {kHalf - 0.05f, 0.78f},
                  {kHalf, 0.42f}, {kHalf - 0.25f, 0.26f}, {-kHalf + 0.25f, 0.26f}},
                 0.92f, 2.f, 3.f, 0.f};
    // The cabin's side points: rear deck, roof, windscreen base.
    Profile cabin{{{-1.75f, 0.99f}, {-1.2f, 1.47f}, {0.3f, 1.5f}, {1.35f, 0.93f}}, 0.86f, 0.95f, 1.5f, 0.16f};
    gInside = {0, 0.6f, 0};
    extrude(paint, glass, hull, {}, false);
    gInside = {0, 1.2f, -0.4f};
    // Band faces: rear window, roof (paint), windscreen, bottom.
    extrude(paint, glass, cabin, {true, false, true, false}, true);

    auto m = eng::Mesh::create();
    m->append(paint, eng::Mat4(1));
    const auto paintCount = std::uint32_t(m->indices.size());
    m->append(glass, eng::Mat4(1));
    m->submeshes = {{0, paintCount}, {paintCount, std::uint32_t(m->indices.size()) - paintCount}};
    m->markChanged();
    return m;
}

std::shared_ptr<eng::Mesh> wheel(float radius, float width) {
    eng::Mesh tyre, rim;
    gInside = Vec3(0);
    constexpr int kSeg = 18;
    constexpr float kTau = 6.2831853f;
    const float hw = width / 2, inner = radius * 0.62f;
    auto ring = [&](float r, float x, int i) {
        const float a = kTau * float(i) / kSeg;
        return Vec3(x, std::cos(a) * r, std::sin(a) * r);
    };
    for (int i = 0; i < kSeg; ++i) {
        // Tread.
        Vec3 a = ring(radius, -hw, i), b = ring(radius, -hw, i + 1), c = ring(radius, hw, i + 1), d = ring(radius, hw, i);
        addTri(tyre, a, c, b, {0, 0}, {1, 1}, {0, 1});
        addTri(tyre, a, d, c, {0, 0}, {1, 0}, {1, 1});
        // Sidewalls from the rim out to the tread, both sides.
        for (float side : {1.f, -1.f}) {
            Vec3 o0 = ring(radius, side * hw, i), o1 = ring(radius, side * hw, i + 1);
            Vec3 i0 = ring(inner, side * hw * 0.9f, i), i1 = ring(inner, side * hw * 0.9f, i + 1);
            if (side > 0) {
                addTri(tyre, i0, o0, o1, {0, 0}, {1, 0}, {1, 1});
                addTri(tyre, i0, o1, i1, {0, 0}, {1, 1}, {0, 1});
            } else {
                addTri(tyre, i0, o1, o0, {0, 0}, {1, 1}, {1, 0});
                addTri(tyre, i0, i1, o1, {0, 0}, {0, 1}, {1, 1});
            }
            // Rim disc, slightly recessed.
            Vec3 hub(side * hw * 0.6f, 0, 0);
            Vec3 r0 = ring(inner, side * hw * 0.9f, i), r1 = ring(inner, side * hw * 0.9f, i + 1);
            if (side > 0) addTri(rim, hub, r0, r1, {0.5f, 0.5f}, {0, 0}, {1, 0});
            else addTri(rim, hub, r1, r0, {0.5f, 0.5f}, {1, 0}, {0, 0});
        }
    }
    auto m = eng::Mesh::create();
    m->append(tyre, eng::Mat4(1));
    const auto tyreCount = std::uint32_t(m->indices.size());
    m->append(rim, eng::Mat4(1));
    m->submeshes = {{0, tyreCount}, {tyreCount, std::uint32_t(m->indices.size()) - tyreCount}};
    m->markChanged();
    return m;
}

std::shared_ptr<eng::Texture> livery() {
    constexpr int kSize = 512;
    eng::Image img(kSize, kSize, 3);
    for (int y = 0; y < kSize; ++y) {
        // Each half: v 0 = roof line (y 1.55 m) .. 0.5 = ground; 1.4 m over 256 rows.
        const int row = y % (kSize / 2);
        const float height = 1.55f - float(row) / float(kSize / 2) * 1.4f;
        std::uint8_t r = 245, g = 246, b = 248;
        if (height < 0.5f) r = 18, g = 38, b = 96;                          // dark-blue sill
        else if (height > 0.66f && height < 0.78f) r = 20, g = 70, b = 190;  // belt stripe
        else if (height > 0.78f && height < 0.8f) r = 210, g = 210, b = 215;
        for (int x = 0; x < kSize; ++x) {
            std::uint8_t* p = img.at(x, y);
            p[0] = r;
            p[1] = g;
            p[2] = b;
        }
    }
    return eng::Texture::fromImage(std::move(img), {eng::TextureFilter::Linear, eng::TextureWrap::Clamp, false});
}

}  // namespace content::carmesh
