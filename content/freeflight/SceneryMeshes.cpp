#include "content/freeflight/SceneryMeshes.h"

#include <cmath>

#include "content/freeflight/MeshWriter.h"
#include "engine/render/MeshBuilder.h"

namespace content {

namespace {

eng::Mat4 placed(const eng::Vec3& at, const eng::Vec3& scale = eng::vec::one) {
    return glm::scale(glm::translate(eng::Mat4(1.f), at), scale);
}

void add(eng::Mesh& to, const std::shared_ptr<eng::Mesh>& part, const eng::Vec3& at, const eng::Vec3& scale, const eng::Color& c) {
    to.append(*part, placed(at, scale), c);
}

city::OrientedBox box(const eng::Vec3& c, const eng::Vec3& half) { return {c, half, 0.f}; }

// An open cone of `sides` around y from `base` up to `apex` height: conifer tiers.
void cone(eng::Mesh& m, float baseY, float apexY, float radius, int sides, const eng::Color& c) {
    MeshWriter w(m);
    for (int i = 0; i < sides; ++i) {
        const float a0 = 6.2831853f * float(i) / float(sides), a1 = 6.2831853f * float(i + 1) / float(sides);
        const eng::Vec3 p0{std::sin(a0) * radius, baseY, std::cos(a0) * radius}, p1{std::sin(a1) * radius, baseY, std::cos(a1) * radius};
        const eng::Vec3 out = (p0 + p1) * 0.5f - eng::Vec3(0, baseY, 0);
        w.triangle(p0, p1, {0, apexY, 0}, out + eng::Vec3(0, radius * 0.5f, 0), c);
    }
}

std::shared_ptr<eng::Mesh> tree(city::TreeKind kind, const eng::Color& leaves) {
    auto m = eng::Mesh::create();
    const eng::Color bark{0.38f, 0.28f, 0.2f};
    switch (kind) {
        case city::TreeKind::Broadleaf:
            add(*m, eng::MeshBuilder::cylinder(0.1f, 0.45f, 5, false), {0, 0.225f, 0}, eng::vec::one, bark);
            add(*m, eng::MeshBuilder::sphere(1.f, 6, 4), {0, 0.66f, 0}, {1.f, 0.36f, 1.f}, leaves);
            break;
        case city::TreeKind::Conifer:
            add(*m, eng::MeshBuilder::cylinder(0.08f, 0.25f, 5, false), {0, 0.125f, 0}, eng::vec::one, bark);
            for (int k = 0; k < 3; ++k) {
                const float y = 0.2f + 0.25f * float(k), r = 1.f - 0.28f * float(k);
                cone(*m, y, y + 0.42f, r, 7, leaves);
            }
            break;
        case city::TreeKind::Palm:
            add(*m, eng::MeshBuilder::cylinder(0.07f, 0.9f, 5, false), {0, 0.45f, 0}, eng::vec::one, bark);
            add(*m, eng::MeshBuilder::sphere(1.f, 6, 3), {0, 0.92f, 0}, {1.f, 0.12f, 1.f}, leaves);
            break;
    }
    m->markChanged();
    return m;
}

std::shared_ptr<eng::Mesh> streetLight() {
    auto m = eng::Mesh::create();
    const eng::Color steel{0.35f, 0.37f, 0.4f};
    add(*m, eng::MeshBuilder::cylinder(0.1f, 8.f, 5, false), {0, 4.f, 0}, eng::vec::one, steel);
    add(*m, eng::MeshBuilder::box({0.12f, 0.12f, 1.8f}), {0, 7.9f, 0.9f}, eng::vec::one, steel);
    add(*m, eng::MeshBuilder::box({0.35f, 0.15f, 0.7f}), {0, 7.85f, 1.7f}, eng::vec::one, steel);
    m->markChanged();
    return m;
}

std::shared_ptr<eng::Mesh> signalPost() {
    auto m = eng::Mesh::create();
    add(*m, eng::MeshBuilder::cylinder(0.08f, 3.4f, 5, false), {0, 1.7f, 0}, eng::vec::one, {0.2f, 0.2f, 0.2f});
    add(*m, eng::MeshBuilder::box({0.4f, 1.0f, 0.3f}), {0, 3.7f, 0}, eng::vec::one, {0.12f, 0.12f, 0.1f});
    m->markChanged();
    return m;
}

std::shared_ptr<eng::Mesh> prop(city::PropKind kind) {
    auto m = eng::Mesh::create();
    MeshWriter w(*m);
    switch (kind) {
        case city::PropKind::Bin: add(*m, eng::MeshBuilder::cylinder(0.5f, 1.f, 8), eng::vec::zero, eng::vec::one, {0.2f, 0.42f, 0.26f}); break;
        case city::PropKind::Hydrant:
            add(*m, eng::MeshBuilder::cylinder(0.35f, 1.f, 8), eng::vec::zero, eng::vec::one, {0.8f, 0.12f, 0.1f});
            add(*m, eng::MeshBuilder::box({1.f, 0.2f, 0.3f}), {0, 0.15f, 0}, eng::vec::one, {0.7f, 0.1f, 0.08f});
            break;
        case city::PropKind::Bench:
            w.box(box({0, -0.1f, 0}, {0.5f, 0.08f, 0.5f}), {0.5f, 0.34f, 0.2f});
            w.box(box({0, 0.25f, 0.42f}, {0.5f, 0.25f, 0.06f}), {0.5f, 0.34f, 0.2f});
            w.box(box({0, -0.32f, 0}, {0.45f, 0.18f, 0.35f}), {0.2f, 0.2f, 0.22f});
            break;
        case city::PropKind::Bollard: add(*m, eng::MeshBuilder::cylinder(0.5f, 1.f, 8), eng::vec::zero, eng::vec::one, {0.25f, 0.25f, 0.27f}); break;
        case city::PropKind::Mailbox: w.box(box(eng::vec::zero, {0.5f, 0.5f, 0.5f}), {0.15f, 0.3f, 0.7f}); break;
        case city::PropKind::Barrier:
            for (int k = 0; k < 4; ++k)
                w.box(box({-0.375f + 0.25f * float(k), 0.2f, 0}, {0.125f, 0.2f, 0.5f}), k % 2 ? eng::Color{0.95f, 0.95f, 0.95f} : eng::Color{0.85f, 0.15f, 0.1f});
            w.box(box({0, -0.3f, 0}, {0.5f, 0.2f, 0.3f}), {0.3f, 0.3f, 0.3f});
            break;
    }
    m->markChanged();
    return m;
}

}  // namespace

SceneryMeshes makeSceneryMeshes() {
    SceneryMeshes s;
    const eng::Color leaves[3][3] = {
        {{0.25f, 0.45f, 0.16f}, {0.32f, 0.5f, 0.18f}, {0.42f, 0.52f, 0.2f}},
        {{0.14f, 0.32f, 0.18f}, {0.18f, 0.36f, 0.2f}, {0.12f, 0.28f, 0.16f}},
        {{0.3f, 0.55f, 0.2f}, {0.36f, 0.58f, 0.22f}, {0.28f, 0.5f, 0.18f}},
    };
    for (int k = 0; k < 3; ++k)
        for (int v = 0; v < 3; ++v) s.trees[std::size_t(k)][std::size_t(v)] = tree(city::TreeKind(k), leaves[k][v]);
    s.streetLight = streetLight();
    s.lampGlass = eng::Mesh::create();
    add(*s.lampGlass, eng::MeshBuilder::box({0.3f, 0.04f, 0.6f}), {0, 7.76f, 1.7f}, eng::vec::one, eng::Color::white());
    s.signalPost = signalPost();
    s.signalLens = eng::MeshBuilder::box({0.26f, 0.26f, 0.06f});
    for (int k = 0; k < 6; ++k) s.props[std::size_t(k)] = prop(city::PropKind(k));
    return s;
}

}  // namespace content
