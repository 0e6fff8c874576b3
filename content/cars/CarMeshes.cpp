/*
 * Generates the car body and wheel meshes and paints the matching body picture. body() extrudes
 * hull and cabin through one BodyWriter, whose tri() orients each triangle, gives it texture
 * coordinates and files it under paint or glass; the two lists then become sub-meshes 0 and 1.
 * livery() runs the height mapping backwards, from picture row to metres, so it must get the same
 * BodyShape as the mesh for the bands to land at their stated heights. wheel() builds its own
 * triangles without the paint layout.
 */
#include "content/cars/CarMeshes.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace content::carmesh {

namespace {

using eng::Vec2;
using eng::Vec3;

// Full width up to the belt, then a straight taper that stops at the roof. The sedan's cabin goes
// from a half width of 0.86 m at height 0.95 to 0.70 m at 1.5. The roof <= belt test also keeps
// the division from hitting zero.
float halfWidthAt(const Profile& p, float y) {
    if (y <= p.belt || p.roof <= p.belt) return p.halfWidth;
    return p.halfWidth - p.topInset * std::min(1.f, (y - p.belt) / (p.roof - p.belt));
}

enum class Surface { Flank, Band, Glass };

// Builds one body: faces turned away from `inside`, texture coordinates from the paint layout.
struct BodyWriter {
    // Held by reference, so the shape must outlive the writer.
    const BodyShape& shape;
    float halfWidth;  // of the widest profile, for the views from above and from the ends
    float top;        // roof line: where the flanks' paint starts
    eng::Mesh paint, glass;
    // A point within the profile being extruded, set by extrude() before it calls tri().
    Vec3 inside{0};

    // 0 at the roof line, 1 at the sill; anything lower is clamped to the last row. On the sedan,
    // 0.85 m gives (1.5 - 0.85) / 1.3 = 0.5. livery() uses the same 0.1 m minimum span.
    float down(float y) const { return std::clamp((top - y) / std::max(0.1f, top - shape.sillHeight), 0.f, 1.f); }
    float across(float x) const { return std::clamp((x + halfWidth) / (2 * halfWidth), 0.f, 1.f); }
    float along(float z) const { return std::clamp(z / shape.length + 0.5f, 0.f, 1.f); }

    Vec2 flankUv(const Vec3& p, bool left) const {
        if (left) return {1.f - along(p.z), layout::kLeftTop + down(p.y) * (layout::kLeftBottom - layout::kLeftTop)};
        return {along(p.z), layout::kRightTop + down(p.y) * (layout::kRightBottom - layout::kRightTop)};
    }
    Vec2 bandUv(const Vec3& p, const Vec3& n) const {
        // Faces within 60 degrees of level take the view from above; steeper ones take the nose or
        // tail picture by the sign of n.z.
        if (std::abs(n.y) >= 0.5f) return {along(p.z), layout::kTopTop + across(p.x) * (layout::kTopBottom - layout::kTopTop)};
        const float v = layout::kEndsTop + down(p.y) * (layout::kEndsBottom - layout::kEndsTop);
        // Each end reads the right way round from outside: the nose seen from the front, the tail from behind.
        if (n.z > 0) return {(1.f - across(p.x)) * 0.5f, v};
        return {0.5f + across(p.x) * 0.5f, v};
    }

    void tri(Surface surface, Vec3 a, Vec3 b, Vec3 c) {
        Vec3 n = glm::cross(b - a, c - a);
        // Slivers without area have no direction to normalise and are left out.
        if (glm::dot(n, n) < 1e-12f) return;
        n = glm::normalize(n);
        // The normal must point away from the interior point; swapping two corners reverses the
        // winding with it, so callers may pass corners in either order. Texture coordinates are
        // worked out after the swap and need no swap of their own.
        if (glm::dot(n, a - inside) < 0) {
            std::swap(b, c);
            n = -n;
        }
        eng::Mesh& m = surface == Surface::Glass ? glass : paint;
        Vec2 ua, ub, uc;
        switch (surface) {
            case Surface::Glass: ua = ub = uc = layout::kGlassUv; break;
            case Surface::Flank: {
                const bool left = n.x < 0;
                ua = flankUv(a, left), ub = flankUv(b, left), uc = flankUv(c, left);
                break;
            }
            case Surface::Band: ua = bandUv(a, n), ub = bandUv(b, n), uc = bandUv(c, n); break;
        }
        // Vertices are not shared, so each triangle keeps its own flat normal and the edges stay
        // sharp.
        const auto base = std::uint32_t(m.positions.size());
        m.positions.insert(m.positions.end(), {a, b, c});
        m.normals.insert(m.normals.end(), {n, n, n});
        m.uvs.insert(m.uvs.end(), {ua, ub, uc});
        m.indices.insert(m.indices.end(), {base, base + 1, base + 2});
    }

    // Flanks as fans from the first point (the profile is convex), then the band around it.
    void extrude(const Profile& p, const std::vector<bool>& glassBand, bool glassSides) {
        const std::size_t n = p.points.size();
        if (n < 3) return;
        Vec2 centre{0};
        // The mean of the points lies inside a convex outline, which is what the facing test in
        // tri() relies on.
        for (const Vec2& q : p.points) centre += q;
        centre /= float(n);
        inside = {0, centre.y, centre.x};
        auto at = [&](std::size_t i, float side) {
            const Vec2 q = p.points[i % n];
            return Vec3(side * halfWidthAt(p, q.y), q.y, q.x);
        };
        const Surface sides = glassSides ? Surface::Glass : Surface::Flank;
        for (std::size_t i = 1; i + 1 < n; ++i)
            for (float side : {1.f, -1.f}) tri(sides, at(0, side), at(i, side), at(i + 1, side));
        for (std::size_t i = 0; i < n; ++i) {
            // Edges without a flag count as paint; the hull passes an empty list and so has no
            // glass.
            const Surface band = (i < glassBand.size() && glassBand[i]) ? Surface::Glass : Surface::Band;
            const Vec3 a = at(i, 1), b = at(i + 1, 1), c = at(i + 1, -1), d = at(i, -1);
            tri(band, a, c, b);
            tri(band, a, d, c);
        }
    }
};

// Clamped before the cast and rounded to nearest: 0.5 becomes 128.
std::uint8_t byte(float v) { return std::uint8_t(std::clamp(v, 0.f, 1.f) * 255.f + 0.5f); }

}  // namespace

float BodyShape::roofHeight() const {
    float y = 0;
    for (const Profile* p : {&hull, &cabin})
        for (const eng::Vec2& q : p->points) y = std::max(y, q.y);
    return y;
}

bool isConvexLoop(const std::vector<eng::Vec2>& points) {
    const std::size_t n = points.size();
    if (n < 3) return false;
    for (std::size_t i = 0; i < n; ++i) {
        const eng::Vec2 a = points[i], b = points[(i + 1) % n], c = points[(i + 2) % n];
        // Up the tail, then towards the nose: every corner turns the same way.
        const float turn = (b.x - a.x) * (c.y - b.y) - (b.y - a.y) * (c.x - b.x);
        // Zero fails too, so straight runs and repeated points are rejected as well as dents.
        if (turn >= 0) return false;
    }
    return true;
}

std::shared_ptr<eng::Mesh> body(const BodyShape& shape) {
    BodyWriter w{shape, std::max(shape.hull.halfWidth, shape.cabin.halfWidth), shape.roofHeight(), {}, {}, {}};
    w.extrude(shape.hull, {}, false);
    w.extrude(shape.cabin, shape.cabinGlassBand, shape.cabinSidesGlass);
    auto m = eng::Mesh::create();
    m->append(w.paint, eng::Mat4(1));
    // Must be read between the two appends: it marks where the glass indices begin.
    const auto paintCount = std::uint32_t(m->indices.size());
    m->append(w.glass, eng::Mat4(1));
    m->submeshes = {{0, paintCount}, {paintCount, std::uint32_t(m->indices.size()) - paintCount}};
    m->markChanged();
    return m;
}

std::shared_ptr<eng::Texture> livery(const Livery& l, const BodyShape& shape, int size) {
    size = std::clamp(size, 16, 2048);
    eng::Image img(size, size, 3);
    const float top = shape.roofHeight();
    const float span = std::max(0.1f, top - shape.sillHeight);
    const float bandPx = (l.stripeTop - l.stripeBottom) / span;  // of a region's height
    auto paintAt = [&](float height, float u, float regionRows) {
        if (height < l.sillTop) return l.sill;
        if (height >= l.stripeBottom && height < l.stripeTop) {
            if (!l.checkered) return l.stripe;
            // Squares as tall as half the band, in two rows.
            const float squarePx = std::max(1.f, bandPx * regionRows * 0.5f);
            // On the sedan at 512 pixels the left flank has about 138 rows; the default 0.12 m
            // band over a 1.3 m span takes about 12.8 of them, so squares are 6.4 pixels wide.
            const int column = int(u * float(size) / squarePx);
            const int row = height < (l.stripeBottom + l.stripeTop) * 0.5f ? 0 : 1;
            return (column + row) % 2 == 0 ? l.stripe : l.check;
        }
        if (height >= l.stripeTop && height < l.stripeTop + 0.02f) return eng::Color{0.82f, 0.83f, 0.86f, 1};
        return height < l.stripeBottom ? l.lower : l.upper;
    };
    for (int y = 0; y < size; ++y) {
        const float v = (float(y) + 0.5f) / float(size);
        // -1 marks rows outside the flanks and ends, which stay plain upper: the view from above
        // and the glass strip.
        float regionTop = -1, regionBottom = -1;
        if (v < layout::kLeftBottom) regionTop = layout::kLeftTop, regionBottom = layout::kLeftBottom;
        else if (v < layout::kRightBottom) regionTop = layout::kRightTop, regionBottom = layout::kRightBottom;
        else if (v >= layout::kEndsTop && v < layout::kEndsBottom) regionTop = layout::kEndsTop, regionBottom = layout::kEndsBottom;
        for (int x = 0; x < size; ++x) {
            eng::Color c = l.upper;
            if (regionTop >= 0) {
                // The inverse of down(), taken at the pixel's centre row.
                const float height = top - (v - regionTop) / (regionBottom - regionTop) * span;
                c = paintAt(height, (float(x) + 0.5f) / float(size), (regionBottom - regionTop) * float(size));
            }
            std::uint8_t* p = img.at(x, y);
            p[0] = byte(c.r);
            p[1] = byte(c.g);
            p[2] = byte(c.b);
        }
    }
    return eng::Texture::fromImage(std::move(img), {eng::TextureFilter::Linear, eng::TextureWrap::Clamp, false});
}

std::shared_ptr<eng::Mesh> wheel(float radius, float width) {
    eng::Mesh tyre, rim;
    constexpr int kSeg = 18;
    constexpr float kTau = 6.2831853f;
    const float hw = width / 2, inner = radius * 0.62f;
    auto ring = [&](float r, float x, int i) {
        const float a = kTau * float(i) / kSeg;
        return Vec3(x, std::cos(a) * r, std::sin(a) * r);
    };
    // Unlike in BodyWriter::tri(), the texture coordinates come in with the corners, so they must
    // be swapped with them.
    auto tri = [](eng::Mesh& m, Vec3 a, Vec3 b, Vec3 c, Vec2 ua, Vec2 ub, Vec2 uc, const Vec3& inside) {
        Vec3 n = glm::cross(b - a, c - a);
        if (glm::dot(n, n) < 1e-12f) return;
        n = glm::normalize(n);
        if (glm::dot(n, a - inside) < 0) {
            std::swap(b, c);
            std::swap(ub, uc);
            n = -n;
        }
        const auto base = std::uint32_t(m.positions.size());
        m.positions.insert(m.positions.end(), {a, b, c});
        m.normals.insert(m.normals.end(), {n, n, n});
        m.uvs.insert(m.uvs.end(), {ua, ub, uc});
        m.indices.insert(m.indices.end(), {base, base + 1, base + 2});
    };
    const Vec3 centre(0);
    for (int i = 0; i < kSeg; ++i) {
        const Vec3 a = ring(radius, -hw, i), b = ring(radius, -hw, i + 1), c = ring(radius, hw, i + 1), d = ring(radius, hw, i);
        tri(tyre, a, c, b, {0, 0}, {1, 1}, {0, 1}, centre);
        tri(tyre, a, d, c, {0, 0}, {1, 0}, {1, 1}, centre);
        for (float side : {1.f, -1.f}) {
            // Sidewall from the rim out to the tread, and the recessed rim disc.
            const Vec3 o0 = ring(radius, side * hw, i), o1 = ring(radius, side * hw, i + 1);
            // The rim's edge sits at 90 percent of the half width and the hub at 60, so the disc
            // is dished: for a 0.24 m wide wheel, 0.108 and 0.072 m from the middle.
            const Vec3 i0 = ring(inner, side * hw * 0.9f, i), i1 = ring(inner, side * hw * 0.9f, i + 1);
            // Passed negated as the inside point, far beyond the opposite side, so that sidewall
            // and disc both face this side.
            const Vec3 out(side * hw * 4, 0, 0);  // faces point away from the axle's middle, outwards
            tri(tyre, i0, o0, o1, {0, 0}, {1, 0}, {1, 1}, -out);
            tri(tyre, i0, o1, i1, {0, 0}, {1, 1}, {0, 1}, -out);
            const Vec3 hub(side * hw * 0.6f, 0, 0);
            tri(rim, hub, i0, i1, {0.5f, 0.5f}, {0, 0}, {1, 0}, -out);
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

const BodyShape& policeSedan() {
    static const BodyShape shape = [] {
        // The hull's ends are measured from this half length, so they must change together with
        // s.length below.
        constexpr float kHalf = 4.7f / 2;
        BodyShape s;
        s.length = 4.7f;
        // The underside runs just above the wheel centres, so the wheels show below it as under arches.
        s.hull = {{{-kHalf, 0.42f}, {-kHalf + 0.05f, 0.95f}, {-1.75f, 1.0f}, {1.35f, 0.92f}, {kHalf - 0.05f, 0.78f},
                   {kHalf, 0.44f}, {kHalf - 0.25f, 0.4f}, {-kHalf + 0.25f, 0.4f}},
                  0.92f, 2.f, 3.f, 0.f};
        // Rear deck, roof, windscreen base; the roof leans in above the belt.
        s.cabin = {{{-1.75f, 0.99f}, {-1.2f, 1.47f}, {0.3f, 1.5f}, {1.35f, 0.93f}}, 0.86f, 0.95f, 1.5f, 0.16f};
        s.cabinGlassBand = {true, false, true, false};  // rear window, roof, windscreen, floor
        s.sillHeight = 0.2f;
        return s;
    }();
    return shape;
}

std::shared_ptr<eng::Mesh> body() { return body(policeSedan()); }
// Default colours at the default 512 pixels; goes with body() above, since both use the sedan's
// shape.
std::shared_ptr<eng::Texture> livery() { return livery(Livery{}, policeSedan()); }

}  // namespace content::carmesh
