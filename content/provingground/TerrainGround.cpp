#include "content/provingground/TerrainGround.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "content/provingground/ProvingGroundLayout.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture.h"
#include "engine/scene/GameObject.h"
#include "packages/vehicle/Terrain.h"

namespace content::proving {

namespace {

constexpr int kGroundLayer = 9;
constexpr int kPicture = 1024;
constexpr int kGridCells = 80;

// Small deterministic grain so grass and dirt do not look flat.
float grain(int x, int y) {
    unsigned h = unsigned(x) * 374761393u + unsigned(y) * 668265263u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return float(h & 0xFFFF) / 65535.f;
}

bool inPond(float x, float z) { return x > kPondMinX && x < kPondMaxX && z > kPondMinZ && z < kPondMaxZ; }

float pondDistance(float x, float z) {
    const float dx = std::max({kPondMinX - x, 0.f, x - kPondMaxX});
    const float dz = std::max({kPondMinZ - z, 0.f, z - kPondMaxZ});
    return std::sqrt(dx * dx + dz * dz);
}

std::shared_ptr<eng::Texture> groundPicture() {
    eng::Image img(kPicture, kPicture, 3);
    const float metresPerPixel = 2 * kHalfSize / kPicture;
    for (int py = 0; py < kPicture; ++py)
        for (int px = 0; px < kPicture; ++px) {
            // Row 0 is the north edge (v = 0 at z = +kHalfSize).
            const float x = -kHalfSize + (float(px) + 0.5f) * metresPerPixel;
            const float z = kHalfSize - (float(py) + 0.5f) * metresPerPixel;
            const float n = grain(px, py);
            float r, g, b;
            switch (surfaceAt(x, z)) {
                case Packed: {
                    r = g = b = 0.3f + 0.05f * n;
                    const float d = roadDistance(x, z);
                    if (std::abs(d - (kRoadWidth / 2 - 0.4f)) < 0.2f) r = g = b = 0.85f;  // edge lines
                    break;
                }
                case Dirt: r = 0.45f + 0.08f * n, g = 0.36f + 0.06f * n, b = 0.24f + 0.04f * n; break;
                default: r = 0.25f + 0.06f * n, g = 0.45f + 0.1f * n, b = 0.18f + 0.04f * n; break;
            }
            std::uint8_t* p = img.at(px, py);
            p[0] = std::uint8_t(std::clamp(r, 0.f, 1.f) * 255);
            p[1] = std::uint8_t(std::clamp(g, 0.f, 1.f) * 255);
            p[2] = std::uint8_t(std::clamp(b, 0.f, 1.f) * 255);
        }
    return eng::Texture::fromImage(std::move(img), {eng::TextureFilter::Linear, eng::TextureWrap::Clamp, true});
}

// A flat grid at y = 0 with the pond's cells left open; u, v span the terrain.
std::shared_ptr<eng::Mesh> groundMesh() {
    auto m = eng::Mesh::create();
    const float cell = 2 * kHalfSize / kGridCells;
    for (int i = 0; i < kGridCells; ++i)
        for (int j = 0; j < kGridCells; ++j) {
            const float x0 = -kHalfSize + float(i) * cell, z0 = -kHalfSize + float(j) * cell;
            if (inPond(x0 + cell / 2, z0 + cell / 2)) continue;
            const auto base = std::uint32_t(m->positions.size());
            for (auto [dx, dz] : {std::pair{0.f, 0.f}, {cell, 0.f}, {cell, cell}, {0.f, cell}}) {
                const float x = x0 + dx, z = z0 + dz;
                m->positions.push_back({x, 0, z});
                m->normals.push_back({0, 1, 0});
                m->uvs.push_back({(x + kHalfSize) / (2 * kHalfSize), (kHalfSize - z) / (2 * kHalfSize)});
            }
            m->indices.insert(m->indices.end(), {base, base + 2, base + 1, base, base + 3, base + 2});
        }
    m->markChanged();
    return m;
}

void box(eng::GameObject* parent, const char* name, const eng::Vec3& centre, const eng::Vec3& size) {
    eng::GameObject* g = eng::GameObject::Create(name, parent);
    g->layer = kGroundLayer;
    g->transform().setPosition(centre);
    g->AddComponent<eng::BoxCollider>()->setSize(size);
}

}  // namespace

float roadDistance(float x, float z) {
    if (std::abs(z) <= kStraightHalf) return std::abs(std::abs(x) - kStraightX);
    const float cz = z > 0 ? kStraightHalf : -kStraightHalf;
    return std::abs(std::hypot(x, z - cz) - kBendRadius);
}

int surfaceAt(float x, float z) {
    if (roadDistance(x, z) < kRoadWidth / 2) return Packed;
    if (pondDistance(x, z) < 10) return Dirt;
    // Gravel run-off around the ramp.
    if (std::abs(x - kRampX) < 9 && z > kRampStartZ - 8 && z < kRampStartZ + 2 * kRampLength + kRampTop + 8) return Dirt;
    return Grass;
}

eng::GameObject* buildTerrain() {
    eng::GameObject* root = eng::GameObject::Create("Terrain");
    root->layer = kGroundLayer;
    root->transform().setPosition({-kHalfSize, 0, -kHalfSize});  // the splat map starts at its south-west corner

    auto* terrain = root->AddComponent<vehicle::Terrain>();
    terrain->size = {2 * kHalfSize, 0, 2 * kHalfSize};
    std::vector<float> weights(std::size_t(kSplatCells) * kSplatCells * kLayerCount, 0.f);
    const float cell = 2 * kHalfSize / kSplatCells;
    for (int z = 0; z < kSplatCells; ++z)
        for (int x = 0; x < kSplatCells; ++x) {
            const int layer = surfaceAt(-kHalfSize + (float(x) + 0.5f) * cell, -kHalfSize + (float(z) + 0.5f) * cell);
            weights[(std::size_t(z) * kSplatCells + std::size_t(x)) * kLayerCount + std::size_t(layer)] = 1.f;
        }
    terrain->setAlphamaps(kSplatCells, kSplatCells, kLayerCount, std::move(weights));

    eng::GameObject* visual = eng::GameObject::Create("TerrainSurface", root);
    visual->layer = kGroundLayer;
    visual->transform().setPosition(eng::vec::zero);
    auto mat = eng::Material::create("Ground");
    mat->mainTexture = groundPicture();
    mat->specular = 0.05f;
    mat->reflectivity = 0;
    visual->AddComponent<eng::MeshRenderer>(groundMesh(), mat);

    // Fields beyond the fence, so the horizon is land rather than the edge of the world.
    eng::GameObject* fields = eng::GameObject::Create("Fields", root);
    fields->transform().setPosition({kHalfSize, -0.05f, kHalfSize});
    auto farGrass = eng::Material::create("Fields");
    farGrass->color = {0.28f, 0.48f, 0.2f, 1};
    farGrass->specular = 0;
    farGrass->reflectivity = 0;
    fields->AddComponent<eng::MeshRenderer>(eng::MeshBuilder::plane(3000, 3000), farGrass);

    // Ground slabs (top at y = 0) around the pond pit, and its floor.
    const float s = kHalfSize, t = 1;
    box(root, "GroundSouth", {0, -t / 2, (-s + kPondMinZ) / 2}, {2 * s, t, kPondMinZ + s});
    box(root, "GroundNorth", {0, -t / 2, (kPondMaxZ + s) / 2}, {2 * s, t, s - kPondMaxZ});
    box(root, "GroundWest", {(-s + kPondMinX) / 2, -t / 2, (kPondMinZ + kPondMaxZ) / 2}, {kPondMinX + s, t, kPondMaxZ - kPondMinZ});
    box(root, "GroundEast", {(kPondMaxX + s) / 2, -t / 2, (kPondMinZ + kPondMaxZ) / 2}, {s - kPondMaxX, t, kPondMaxZ - kPondMinZ});
    box(root, "PondFloor", {(kPondMinX + kPondMaxX) / 2, -kPondDepth - t / 2, (kPondMinZ + kPondMaxZ) / 2},
        {kPondMaxX - kPondMinX, t, kPondMaxZ - kPondMinZ});
    return root;
}

}  // namespace content::proving
