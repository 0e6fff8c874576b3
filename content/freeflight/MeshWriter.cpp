#include "content/freeflight/MeshWriter.h"

#include <cmath>

namespace content {

namespace {
eng::Vec3 faceNormal(const eng::Vec3& a, const eng::Vec3& b, const eng::Vec3& c, const eng::Vec3& outward) {
    eng::Vec3 n = glm::cross(b - a, c - a);
    float len = glm::length(n);
    if (len < 1e-9f) return glm::length(outward) > 0 ? glm::normalize(outward) : eng::vec::up;
    n /= len;
    return glm::dot(n, outward) < 0 ? -n : n;
}
}  // namespace

void MeshWriter::vertex(const eng::Vec3& p, const eng::Vec3& n, const eng::Color& c, const eng::Vec2& uv) {
    mesh_.positions.push_back(p);
    mesh_.normals.push_back(n);
    mesh_.colors.push_back(c);
    mesh_.uvs.push_back(uv);
}

void MeshWriter::quad(const eng::Vec3& a, const eng::Vec3& b, const eng::Vec3& c, const eng::Vec3& d, const eng::Vec3& outward,
                      const eng::Color& color, const eng::Vec2 (&uv)[4]) {
    const eng::Vec3 n = faceNormal(a, b, c, outward);
    const bool flip = glm::dot(glm::cross(b - a, c - a), n) < 0;
    const auto base = std::uint32_t(mesh_.positions.size());
    vertex(a, n, color, uv[0]);
    vertex(b, n, color, uv[1]);
    vertex(c, n, color, uv[2]);
    vertex(d, n, color, uv[3]);
    if (flip)
        mesh_.indices.insert(mesh_.indices.end(), {base, base + 2, base + 1, base, base + 3, base + 2});
    else
        mesh_.indices.insert(mesh_.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

void MeshWriter::quad(const eng::Vec3& a, const eng::Vec3& b, const eng::Vec3& c, const eng::Vec3& d, const eng::Vec3& outward,
                      const eng::Color& color) {
    const eng::Vec2 uv[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    quad(a, b, c, d, outward, color, uv);
}

void MeshWriter::triangle(const eng::Vec3& a, const eng::Vec3& b, const eng::Vec3& c, const eng::Vec3& outward,
                          const eng::Color& color) {
    const eng::Vec3 n = faceNormal(a, b, c, outward);
    const bool flip = glm::dot(glm::cross(b - a, c - a), n) < 0;
    const auto base = std::uint32_t(mesh_.positions.size());
    vertex(a, n, color, {0, 0});
    vertex(b, n, color, {1, 0});
    vertex(c, n, color, {0, 1});
    if (flip)
        mesh_.indices.insert(mesh_.indices.end(), {base, base + 2, base + 1});
    else
        mesh_.indices.insert(mesh_.indices.end(), {base, base + 1, base + 2});
}

void MeshWriter::box(const city::OrientedBox& b, const eng::Color& color, bool withBottom) {
    const eng::Vec3 ax = b.axisX() * b.halfExtents.x, az = b.axisZ() * b.halfExtents.z, ay{0, b.halfExtents.y, 0};
    const eng::Vec3 c = b.center;
    auto corner = [&](float sx, float sy, float sz) { return c + ax * sx + ay * sy + az * sz; };
    // Sides shade a little differently so edges read without textures.
    quad(corner(-1, 1, -1), corner(1, 1, -1), corner(1, 1, 1), corner(-1, 1, 1), eng::vec::up, color);
    const eng::Color side{color.r * 0.86f, color.g * 0.86f, color.b * 0.86f, color.a};
    quad(corner(1, -1, -1), corner(1, 1, -1), corner(1, 1, 1), corner(1, -1, 1), ax, side);
    quad(corner(-1, -1, -1), corner(-1, 1, -1), corner(-1, 1, 1), corner(-1, -1, 1), -ax, side);
    quad(corner(-1, -1, 1), corner(1, -1, 1), corner(1, 1, 1), corner(-1, 1, 1), az, color);
    quad(corner(-1, -1, -1), corner(1, -1, -1), corner(1, 1, -1), corner(-1, 1, -1), -az, color);
    if (withBottom) quad(corner(-1, -1, -1), corner(1, -1, -1), corner(1, -1, 1), corner(-1, -1, 1), -eng::vec::up, color);
}

void MeshWriter::disc(const eng::Vec3& center, float radius, int segments, const eng::Color& color) {
    const auto base = std::uint32_t(mesh_.positions.size());
    vertex(center, eng::vec::up, color, {0.5f, 0.5f});
    for (int i = 0; i < segments; ++i) {
        const float a = float(i) / float(segments) * 6.2831853f;
        vertex(center + eng::Vec3(std::sin(a) * radius, 0, std::cos(a) * radius), eng::vec::up, color, {0, 0});
    }
    for (int i = 0; i < segments; ++i) {
        const std::uint32_t p = base + 1 + std::uint32_t(i), q = base + 1 + std::uint32_t((i + 1) % segments);
        // Points run clockwise seen from above (sin, cos): centre, p, q faces up.
        const eng::Vec3 n = glm::cross(mesh_.positions[p] - center, mesh_.positions[q] - center);
        if (n.y >= 0)
            mesh_.indices.insert(mesh_.indices.end(), {base, p, q});
        else
            mesh_.indices.insert(mesh_.indices.end(), {base, q, p});
    }
}

}  // namespace content
