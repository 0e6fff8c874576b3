#include "content/freeflight/TerrainBuilder.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/physics/MeshCollider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "packages/vehicle/Terrain.h"

namespace content {

namespace {

constexpr int kTileCells = 50;  // drawn cells per tile side: 400 m, a draw call each

float grain(int i, int j) {
    unsigned h = unsigned(i) * 374761393u + unsigned(j) * 668265263u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return float(h & 0xFFFF) / 65535.f;
}

eng::Color vertexColor(const city::HeightField& t, int i, int j) {
    // Average of the cells around the vertex, so layer borders blend over one cell.
    eng::Color sum{0, 0, 0, 0};
    for (int dj = -1; dj <= 0; ++dj)
        for (int di = -1; di <= 0; ++di) {
            int ci = std::clamp(i + di, 0, t.cellsX() - 1), cj = std::clamp(j + dj, 0, t.cellsZ() - 1);
            eng::Color c = surfaceColor(t.cell(ci, cj));
            sum = {sum.r + c.r, sum.g + c.g, sum.b + c.b, 1};
        }
    const float n = 0.9f + 0.2f * grain(i, j);
    const eng::Vec3 normal = t.normal(t.minX() + float(i) * t.cellSize(), t.minZ() + float(j) * t.cellSize());
    const float slope = std::clamp(1.f - (1.f - normal.y) * 3.f, 0.7f, 1.f);  // steep ground a little darker
    const float k = 0.25f * n * slope;
    return {sum.r * k, sum.g * k, sum.b * k, 1};
}

// Cells over the tunnel that would close its mouth: the tunnel's roof fills them instead.
bool overTunnel(const city::CityLayout& city, const eng::Vec3& centre) {
    for (const city::OrientedBox& tube : city.roads.tunnel.tube) {
        city::OrientedBox wide = tube;
        wide.halfExtents.x += 2.f;
        wide.halfExtents.z += 0.5f;
        if (wide.containsXZ(centre) && centre.y < tube.center.y + tube.halfExtents.y + 2.5f) return true;
    }
    return false;
}

void buildTile(const city::CityLayout& city, const CityMaterials& m, eng::GameObject* root, int ti, int tj) {
    const city::HeightField& t = city.terrain;
    const int cellsX = t.cellsX() / kTerrainStep, cellsZ = t.cellsZ() / kTerrainStep;
    const int i0 = ti * kTileCells, j0 = tj * kTileCells;
    const int i1 = std::min(cellsX, i0 + kTileCells), j1 = std::min(cellsZ, j0 + kTileCells);
    if (i0 >= i1 || j0 >= j1) return;
    auto mesh = eng::Mesh::create();
    const int w = i1 - i0 + 1;
    for (int j = j0; j <= j1; ++j)
        for (int i = i0; i <= i1; ++i) {
            const int hi = i * kTerrainStep, hj = j * kTerrainStep;
            const eng::Vec3 p = t.vertexPosition(hi, hj);
            mesh->positions.push_back(p);
            mesh->normals.push_back(t.normal(p.x, p.z));
            mesh->colors.push_back(vertexColor(t, hi, hj));
            mesh->uvs.push_back({p.x / 16.f, p.z / 16.f});
        }
    for (int j = j0; j < j1; ++j)
        for (int i = i0; i < i1; ++i) {
            const auto a = std::uint32_t((j - j0) * w + (i - i0)), b = a + 1, c = a + std::uint32_t(w), d = c + 1;
            const eng::Vec3 centre = (mesh->positions[a] + mesh->positions[d]) * 0.5f;
            if (overTunnel(city, centre)) continue;
            // Faces up: (a, c, b) and (b, c, d) with x east and z north.
            mesh->indices.insert(mesh->indices.end(), {a, c, b, b, c, d});
        }
    if (mesh->indices.empty()) return;
    mesh->markChanged();
    auto* go = eng::GameObject::Create("Terrain " + std::to_string(ti) + "," + std::to_string(tj), root);
    go->layer = city::layerIndex(city::HeightField::layer);
    go->transform().setPosition(eng::vec::zero);
    go->AddComponent<eng::MeshRenderer>(mesh, m.plain);
    go->AddComponent<eng::MeshCollider>()->setMesh(mesh->positions, mesh->indices);
}

}  // namespace

eng::Color surfaceColor(city::SurfaceLayer layer) {
    switch (layer) {
        case city::SurfaceLayer::Asphalt: return {0.36f, 0.36f, 0.37f};
        case city::SurfaceLayer::Grass: return {0.36f, 0.52f, 0.24f};
        case city::SurfaceLayer::Dirt: return {0.46f, 0.4f, 0.3f};
        case city::SurfaceLayer::Sand: return {0.7f, 0.66f, 0.52f};
    }
    return {0.5f, 0.5f, 0.5f};
}

eng::GameObject* buildTerrain(const city::CityLayout& city, const CityMaterials& materials) {
    const city::HeightField& t = city.terrain;
    auto* root = eng::GameObject::Create("Terrain");
    root->layer = city::layerIndex(city::HeightField::layer);
    root->transform().setPosition({t.minX(), 0.f, t.minZ()});  // the splat map starts at the south-west corner

    auto* surface = root->AddComponent<vehicle::Terrain>();
    surface->size = {float(t.cellsX()) * t.cellSize(), 0.f, float(t.cellsZ()) * t.cellSize()};
    std::vector<float> weights(std::size_t(t.cellsX()) * std::size_t(t.cellsZ()) * city::kSurfaceLayerCount, 0.f);
    for (int j = 0; j < t.cellsZ(); ++j)
        for (int i = 0; i < t.cellsX(); ++i)
            weights[(std::size_t(j) * std::size_t(t.cellsX()) + std::size_t(i)) * city::kSurfaceLayerCount + std::size_t(t.cell(i, j))] = 1.f;
    surface->setAlphamaps(t.cellsX(), t.cellsZ(), city::kSurfaceLayerCount, std::move(weights));

    const int tiles = (t.cellsX() / kTerrainStep + kTileCells - 1) / kTileCells;
    for (int tj = 0; tj < tiles; ++tj)
        for (int ti = 0; ti < tiles; ++ti) buildTile(city, materials, root, ti, tj);
    return root;
}

}  // namespace content
