#include "bench/physics/BenchScenes.h"

#include <cmath>

namespace bench {

GroundMesh makeGround(int cells, float side) {
    GroundMesh g;
    const int n = cells + 1;
    const float step = side / float(cells);
    g.vertices.reserve(std::size_t(n * n));
    for (int z = 0; z < n; ++z)
        for (int x = 0; x < n; ++x) {
            float px = -side / 2 + float(x) * step, pz = -side / 2 + float(z) * step;
            g.vertices.push_back({px, 0.3f * std::sin(px * 0.05f) * std::cos(pz * 0.04f), pz});
        }
    for (int z = 0; z < cells; ++z)
        for (int x = 0; x < cells; ++x) {
            std::uint32_t a = std::uint32_t(z * n + x), b = a + 1, c = a + std::uint32_t(n), d = c + 1;
            g.indices.insert(g.indices.end(), {a, c, b, b, c, d});
        }
    return g;
}

eng::Vec3 carStart(int i, int n) {
    const int perRow = int(std::ceil(std::sqrt(float(n))));
    return {-120.f + float(i % perRow) * 24.f, 1.5f, -120.f + float(i / perRow) * 24.f};
}

eng::Vec3 boxStart(int i, int n) {
    const int perRow = int(std::ceil(std::sqrt(float(n))));
    return {60.f + float(i % perRow) * 3.f, 2.f, 60.f + float(i / perRow) * 3.f};
}

eng::Vec3 blockAt(int i, int n) {
    const int perRow = int(std::ceil(std::sqrt(float(n))));
    const float spacing = 380.f / float(perRow);
    return {-190.f + float(i % perRow) * spacing, 1.f, -190.f + float(i / perRow) * spacing};
}

}  // namespace bench
