#include "engine/render/MeshBuilder.h"

#include <algorithm>
#include <cmath>

namespace eng::MeshBuilder {
namespace {

constexpr float kTau = 6.2831853f;

void addVertex(Mesh& m, const Vec3& p, const Vec3& n, const Vec2& uv) {
    m.positions.push_back(p);
    m.normals.push_back(n);
    m.uvs.push_back(uv);
}

// A grid of (cols+1) x (rows+1) vertices from `at(u, v)`; triangles between them.
template <class F>
void addGrid(Mesh& m, int cols, int rows, F at) {
    auto base = std::uint32_t(m.positions.size());
    for (int r = 0; r <= rows; ++r)
        for (int c = 0; c <= cols; ++c) at(float(c) / float(cols), float(r) / float(rows));
    auto stride = std::uint32_t(cols + 1);
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c) {
            std::uint32_t i = base + std::uint32_t(r) * stride + std::uint32_t(c);
            for (std::uint32_t k : {i, i + stride, i + 1, i + 1, i + stride, i + stride + 1}) m.indices.push_back(k);
        }
}

std::shared_ptr<Mesh> finish(std::shared_ptr<Mesh> m) {
    orientToNormals(*m);
    m->markChanged();
    return m;
}

}  // namespace

void orientToNormals(Mesh& m) {
    if (m.normals.size() != m.positions.size()) return;
    for (std::size_t i = 0; i + 2 < m.indices.size(); i += 3) {
        std::uint32_t a = m.indices[i], b = m.indices[i + 1], c = m.indices[i + 2];
        if (std::max({a, b, c}) >= m.positions.size()) continue;
        Vec3 face = glm::cross(m.positions[b] - m.positions[a], m.positions[c] - m.positions[a]);
        if (glm::dot(face, m.normals[a] + m.normals[b] + m.normals[c]) < 0.f) std::swap(m.indices[i + 1], m.indices[i + 2]);
    }
}

std::shared_ptr<Mesh> box(const Vec3& size) {
    auto m = Mesh::create();
    Vec3 h = size * 0.5f;
    const Vec3 axes[3] = {vec::right, vec::up, vec::forward};
    for (int axis = 0; axis < 3; ++axis)
        for (float sign : {1.f, -1.f}) {
            Vec3 n = axes[axis] * sign;
            Vec3 u = axes[(axis + 1) % 3], v = axes[(axis + 2) % 3];
            addGrid(*m, 1, 1, [&](float s, float t) {
                Vec3 p = n + u * (s * 2 - 1) + v * (t * 2 - 1);
                addVertex(*m, p * h, n, {s, 1 - t});
            });
        }
    return finish(m);
}

std::shared_ptr<Mesh> cylinder(float radius, float height, int segments, bool caps) {
    auto m = Mesh::create();
    segments = std::max(3, segments);
    float hh = height * 0.5f;
    addGrid(*m, segments, 1, [&](float s, float t) {
        float a = s * kTau;
        Vec3 n(std::sin(a), 0, std::cos(a));
        addVertex(*m, n * radius + Vec3(0, t * height - hh, 0), n, {s, 1 - t});
    });
    if (caps)
        for (float sign : {1.f, -1.f}) {
            auto centre = std::uint32_t(m->positions.size());
            Vec3 n(0, sign, 0);
            addVertex(*m, Vec3(0, sign * hh, 0), n, {0.5f, 0.5f});
            for (int i = 0; i <= segments; ++i) {
                float a = float(i) / float(segments) * kTau;
                addVertex(*m, Vec3(std::sin(a) * radius, sign * hh, std::cos(a) * radius), n,
                          {0.5f + 0.5f * std::sin(a), 0.5f + 0.5f * std::cos(a)});
            }
            for (int i = 0; i < segments; ++i)
                for (std::uint32_t k : {centre, centre + 1 + std::uint32_t(i), centre + 2 + std::uint32_t(i)}) m->indices.push_back(k);
        }
    return finish(m);
}

std::shared_ptr<Mesh> sphere(float radius, int segments, int rings) {
    auto m = Mesh::create();
    addGrid(*m, std::max(3, segments), std::max(2, rings), [&](float s, float t) {
        float lon = s * kTau, lat = (t - 0.5f) * kTau * 0.5f;
        Vec3 n(std::cos(lat) * std::sin(lon), std::sin(lat), std::cos(lat) * std::cos(lon));
        addVertex(*m, n * radius, n, {s, 1 - t});
    });
    return finish(m);
}

std::shared_ptr<Mesh> plane(float sizeX, float sizeZ, int divisions, float uvRepeat) {
    auto m = Mesh::create();
    divisions = std::max(1, divisions);
    addGrid(*m, divisions, divisions, [&](float s, float t) {
        addVertex(*m, Vec3((s - 0.5f) * sizeX, 0, (t - 0.5f) * sizeZ), vec::up, Vec2(s, t) * uvRepeat);
    });
    return finish(m);
}

std::shared_ptr<Mesh> torus(float radius, float tube, int segments, int sides) {
    auto m = Mesh::create();
    addGrid(*m, std::max(3, segments), std::max(3, sides), [&](float s, float t) {
        float a = s * kTau, b = t * kTau;
        Vec3 out(std::sin(a), 0, std::cos(a));
        Vec3 n = out * std::cos(b) + vec::up * std::sin(b);
        addVertex(*m, out * radius + n * tube, n, {s, t});
    });
    return finish(m);
}

std::shared_ptr<Mesh> quad(float width, float height) {
    auto m = Mesh::create();
    addGrid(*m, 1, 1, [&](float s, float t) {
        addVertex(*m, Vec3((s - 0.5f) * width, (t - 0.5f) * height, 0), -vec::forward, {s, 1 - t});
    });
    return finish(m);
}

}  // namespace eng::MeshBuilder
