#include "content/freeflight/TerrainBuilder.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

#include "engine/physics/HeightfieldCollider.h"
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
    // Variation on a 64 m lattice, bilinear between its points, so flat blocks still merge.
    const float gi = float(i) / 16.f, gj = float(j) / 16.f;
    const int li = int(std::floor(gi)), lj = int(std::floor(gj));
    const float fu = gi - float(li), fv = gj - float(lj);
    const float g = (grain(li, lj) * (1 - fu) + grain(li + 1, lj) * fu) * (1 - fv) + (grain(li, lj + 1) * (1 - fu) + grain(li + 1, lj + 1) * fu) * fv;
    const float n = 0.9f + 0.2f * g;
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

// Flat, evenly coloured ground (most of the city) is drawn with larger cells:
// a block whose every vertex lies within a few centimetres of the plane of its
// corners, and whose colours match theirs, becomes a fan from its centre to
// every vertex on its border. Using the border vertices leaves no T-junction
// with a finer neighbour, so no sky shows through hairline cracks.
class TileTriangles {
public:
    TileTriangles(const city::CityLayout& city, eng::Mesh& mesh, int i0, int j0, int i1, int j1)
        : city_(city), mesh_(mesh), i0_(i0), j0_(j0), i1_(i1), j1_(j1), w_(i1 - i0 + 1) {}

    void cover() {
        for (int j = j0_; j < j1_; j += kLargest)
            for (int i = i0_; i < i1_; i += kLargest) block(i, j, kLargest);
    }

private:
    static constexpr int kLargest = 8;  // drawn cells: 64 m
    static constexpr float kHeightTolerance = 0.03f, kColorTolerance = 0.025f;

    std::uint32_t index(int i, int j) const { return std::uint32_t((j - j0_) * w_ + (i - i0_)); }
    const eng::Vec3& at(int i, int j) const { return mesh_.positions[index(i, j)]; }

    bool flat(int i, int j, int size) const {
        const eng::Vec3 &a = at(i, j), &b = at(i + size, j), &c = at(i, j + size), &d = at(i + size, j + size);
        const eng::Color &ca = mesh_.colors[index(i, j)], &cb = mesh_.colors[index(i + size, j)], &cc = mesh_.colors[index(i, j + size)],
                         &cd = mesh_.colors[index(i + size, j + size)];
        for (int y = 0; y <= size; ++y)
            for (int x = 0; x <= size; ++x) {
                const float u = float(x) / float(size), v = float(y) / float(size);
                const float h = (a.y * (1 - u) + b.y * u) * (1 - v) + (c.y * (1 - u) + d.y * u) * v;
                if (std::abs(at(i + x, j + y).y - h) > kHeightTolerance) return false;
                const eng::Color& k = mesh_.colors[index(i + x, j + y)];
                auto mix = [&](float p, float q, float r, float s) { return (p * (1 - u) + q * u) * (1 - v) + (r * (1 - u) + s * u) * v; };
                if (std::abs(k.r - mix(ca.r, cb.r, cc.r, cd.r)) + std::abs(k.g - mix(ca.g, cb.g, cc.g, cd.g)) +
                        std::abs(k.b - mix(ca.b, cb.b, cc.b, cd.b)) > kColorTolerance)
                    return false;
                if (x < size && y < size && overTunnel(city_, (at(i + x, j + y) + at(i + x + 1, j + y + 1)) * 0.5f)) return false;
            }
        return true;
    }

    void emit(int i, int j, int size) {
        if (size == 1) {
            const std::uint32_t a = index(i, j), b = index(i + 1, j), c = index(i, j + 1), d = index(i + 1, j + 1);
            // Faces up: (a, c, b) and (b, c, d) with x east and z north.
            mesh_.indices.insert(mesh_.indices.end(), {a, c, b, b, c, d});
            return;
        }
        // Border counter-clockwise seen from above (east along the south edge, north, west, south).
        std::vector<std::uint32_t> ring;
        for (int k = 0; k < size; ++k) ring.push_back(index(i + k, j));
        for (int k = 0; k < size; ++k) ring.push_back(index(i + size, j + k));
        for (int k = 0; k < size; ++k) ring.push_back(index(i + size - k, j + size));
        for (int k = 0; k < size; ++k) ring.push_back(index(i, j + size - k));
        const std::uint32_t centre = index(i + size / 2, j + size / 2);
        for (std::size_t k = 0; k < ring.size(); ++k)
            mesh_.indices.insert(mesh_.indices.end(), {centre, ring[(k + 1) % ring.size()], ring[k]});
    }

    void block(int i, int j, int size) {
        if (size == 1) {
            if (i < i1_ && j < j1_ && !overTunnel(city_, (at(i, j) + at(i + 1, j + 1)) * 0.5f)) emit(i, j, 1);
            return;
        }
        if (i + size <= i1_ && j + size <= j1_ && flat(i, j, size)) {
            emit(i, j, size);
            return;
        }
        const int half = size / 2;
        for (int dj = 0; dj < size; dj += half)
            for (int di = 0; di < size; di += half)
                if (i + di < i1_ && j + dj < j1_) block(i + di, j + dj, half);
    }

    const city::CityLayout& city_;
    eng::Mesh& mesh_;
    int i0_, j0_, i1_, j1_, w_;
};

// Drawn at 8 m, a hillside next to a road would rise over the road's edge
// between two vertices; vertices near a road are kept at or below it, so the
// road reads as cut into the slope. Bridges and the tunnel are left alone (the
// river runs under one, the cuttings are shaped already).
std::vector<float> roadCaps(const city::CityLayout& city) {
    const city::HeightField& t = city.terrain;
    const float cell = t.cellSize() * kTerrainStep;
    const int n = t.cellsX() / kTerrainStep + 1;
    std::vector<float> cap(std::size_t(n) * std::size_t(n), 1e9f);
    for (std::size_t r = 0; r < city.roads.roads.size(); ++r) {
        const city::CityRoad& road = city.roads.roads[r];
        if (road.structure != city::RoadStructure::Surface) continue;
        const auto pts = city.roads.polyline(int(r));
        // Every vertex of a cell that touches the road: up to a cell diagonal past its edge.
        const float reach = road.totalHalfWidth() + cell * 1.45f;
        for (std::size_t s = 0; s + 1 < pts.size(); ++s) {
            const eng::Vec3 a = pts[s], b = pts[s + 1];
            const int i0 = std::max(0, int((std::min(a.x, b.x) - reach - t.minX()) / cell)), i1 = std::min(n - 1, int((std::max(a.x, b.x) + reach - t.minX()) / cell) + 1);
            const int j0 = std::max(0, int((std::min(a.z, b.z) - reach - t.minZ()) / cell)), j1 = std::min(n - 1, int((std::max(a.z, b.z) + reach - t.minZ()) / cell) + 1);
            const eng::Vec2 ab{b.x - a.x, b.z - a.z};
            const float len2 = std::max(1e-6f, glm::dot(ab, ab));
            for (int j = j0; j <= j1; ++j)
                for (int i = i0; i <= i1; ++i) {
                    const eng::Vec2 p{t.minX() + float(i) * cell - a.x, t.minZ() + float(j) * cell - a.z};
                    const float u = std::clamp(glm::dot(p, ab) / len2, 0.f, 1.f);
                    if (glm::length(p - ab * u) > reach) continue;
                    float& c = cap[std::size_t(j) * std::size_t(n) + std::size_t(i)];
                    c = std::min(c, a.y + (b.y - a.y) * u - 0.03f);
                }
        }
    }
    return cap;
}

// A tile with every cell drawn collides as a grid of its heights (a float a
// point; a mesh keeps vertices, indices and a search tree, thirty times as
// much); one with cells left open over the tunnel keeps its triangles. Flat
// blocks drawn as fans differ from the grid by the flatness tolerance at most.
void addTileCollider(const city::CityLayout& city, const eng::Mesh& mesh, eng::GameObject& go, int columns, int rows, float spacing) {
    const auto at = [&](int i, int j) -> const eng::Vec3& { return mesh.positions[std::size_t(j) * std::size_t(columns) + std::size_t(i)]; };
    bool open = false;
    for (int j = 0; j + 1 < rows && !open; ++j)
        for (int i = 0; i + 1 < columns && !open; ++i) open = overTunnel(city, (at(i, j) + at(i + 1, j + 1)) * 0.5f);
    if (open) {
        go.AddComponent<eng::MeshCollider>()->setMesh(mesh.positions, mesh.indices);
        return;
    }
    // Each point's height on the drawn surface: a vertex inside a flat block's
    // fan takes the fan's height there, not its own, so the ground a wheel
    // meets stays the one that is drawn.
    std::vector<float> heights(mesh.positions.size(), 0.f);
    std::vector<bool> set(mesh.positions.size(), false);
    const eng::Vec3 origin = at(0, 0);
    for (std::size_t t = 0; t + 2 < mesh.indices.size(); t += 3) {
        const eng::Vec3 &a = mesh.positions[mesh.indices[t]], &b = mesh.positions[mesh.indices[t + 1]], &c = mesh.positions[mesh.indices[t + 2]];
        const float area = (b.x - a.x) * (c.z - a.z) - (c.x - a.x) * (b.z - a.z);
        if (std::abs(area) < 1e-6f) continue;
        const int iLo = std::max(0, int(std::floor((std::min({a.x, b.x, c.x}) - origin.x) / spacing))),
                  iHi = std::min(columns - 1, int(std::ceil((std::max({a.x, b.x, c.x}) - origin.x) / spacing)));
        const int jLo = std::max(0, int(std::floor((std::min({a.z, b.z, c.z}) - origin.z) / spacing))),
                  jHi = std::min(rows - 1, int(std::ceil((std::max({a.z, b.z, c.z}) - origin.z) / spacing)));
        for (int j = jLo; j <= jHi; ++j)
            for (int i = iLo; i <= iHi; ++i) {
                const std::size_t k = std::size_t(j) * std::size_t(columns) + std::size_t(i);
                if (set[k]) continue;
                const eng::Vec3& p = mesh.positions[k];
                const float wa = ((b.x - p.x) * (c.z - p.z) - (c.x - p.x) * (b.z - p.z)) / area;
                const float wb = ((c.x - p.x) * (a.z - p.z) - (a.x - p.x) * (c.z - p.z)) / area;
                const float wc = 1.f - wa - wb;
                constexpr float kOn = -1e-4f;  // on an edge counts as inside
                if (wa < kOn || wb < kOn || wc < kOn) continue;
                heights[k] = wa * a.y + wb * b.y + wc * c.y;
                set[k] = true;
            }
    }
    for (std::size_t k = 0; k < heights.size(); ++k)
        if (!set[k]) heights[k] = mesh.positions[k].y;
    auto* field = go.AddComponent<eng::HeightfieldCollider>();
    field->setCenter({at(0, 0).x, 0.f, at(0, 0).z});  // the object stays at the origin, where the drawn tile's world-space vertices need it
    field->setHeights(columns, rows, spacing, std::move(heights));
}

void buildTile(const city::CityLayout& city, const CityMaterials& m, const std::vector<float>& caps, eng::GameObject* root, int ti, int tj) {
    const city::HeightField& t = city.terrain;
    const int cellsX = t.cellsX() / kTerrainStep, cellsZ = t.cellsZ() / kTerrainStep;
    const int i0 = ti * kTileCells, j0 = tj * kTileCells;
    const int i1 = std::min(cellsX, i0 + kTileCells), j1 = std::min(cellsZ, j0 + kTileCells);
    if (i0 >= i1 || j0 >= j1) return;
    auto mesh = eng::Mesh::create();
    for (int j = j0; j <= j1; ++j)
        for (int i = i0; i <= i1; ++i) {
            const int hi = i * kTerrainStep, hj = j * kTerrainStep;
            eng::Vec3 p = t.vertexPosition(hi, hj);
            p.y = std::min(p.y, caps[std::size_t(j) * std::size_t(cellsX + 1) + std::size_t(i)]);
            mesh->positions.push_back(p);
            mesh->normals.push_back(t.normal(p.x, p.z));
            mesh->colors.push_back(vertexColor(t, hi, hj));
            mesh->uvs.push_back({p.x / 16.f, p.z / 16.f});
        }
    TileTriangles(city, *mesh, i0, j0, i1, j1).cover();
    if (mesh->indices.empty()) return;
    mesh->markChanged();
    auto* go = eng::GameObject::Create("Terrain " + std::to_string(ti) + "," + std::to_string(tj), root);
    go->layer = city::layerIndex(city::HeightField::layer);
    go->transform().setPosition(eng::vec::zero);
    go->AddComponent<eng::MeshRenderer>(mesh, m.plain);
    addTileCollider(city, *mesh, *go, i1 - i0 + 1, j1 - j0 + 1, t.cellSize() * float(kTerrainStep));
    mesh->releaseCpuDataAfterUpload();  // the collider holds its own copy; nothing reads this one back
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
    std::vector<std::uint8_t> weights(std::size_t(t.cellsX()) * std::size_t(t.cellsZ()) * city::kSurfaceLayerCount, 0);
    for (int j = 0; j < t.cellsZ(); ++j)
        for (int i = 0; i < t.cellsX(); ++i)
            weights[(std::size_t(j) * std::size_t(t.cellsX()) + std::size_t(i)) * city::kSurfaceLayerCount + std::size_t(t.cell(i, j))] = 255;  // weight 1
    surface->setStoredAlphamaps(t.cellsX(), t.cellsZ(), city::kSurfaceLayerCount, std::move(weights));

    const int tiles = (t.cellsX() / kTerrainStep + kTileCells - 1) / kTileCells;
    const std::vector<float> caps = roadCaps(city);
    for (int tj = 0; tj < tiles; ++tj)
        for (int ti = 0; ti < tiles; ++ti) buildTile(city, materials, caps, root, ti, tj);
    return root;
}

}  // namespace content
