// A grid of heights collides as the triangle mesh over the same points (cells
// split along the same diagonal), wherever its object stands; bad grids are
// refused with one line.
#include "tests/engine/physics/PhysicsFixture.h"

#include "engine/core/Random.h"
#include "engine/physics/HeightfieldCollider.h"
#include "engine/physics/MeshCollider.h"

namespace physics_test {
namespace {

using HeightfieldColliderTest = PhysicsFixture;

constexpr int kColumns = 9, kRows = 7;
constexpr float kSpacing = 2.5f;

// Bumpy, uneven ground, so a wrong diagonal or a shifted grid shows.
std::vector<float> bumpyHeights() {
    std::vector<float> h;
    for (int j = 0; j < kRows; ++j)
        for (int i = 0; i < kColumns; ++i) h.push_back(3.f + 1.7f * std::sin(float(i) * 1.3f) * std::cos(float(j) * 0.9f) + 0.4f * float(j));
    return h;
}

// The same ground as triangles: (a, c, b) and (b, c, d) for a cell's corners a = (i, j), b = (i + 1, j), c = (i, j + 1), d.
void meshOf(const std::vector<float>& h, std::vector<Vec3>& vertices, std::vector<std::uint32_t>& indices) {
    for (int j = 0; j < kRows; ++j)
        for (int i = 0; i < kColumns; ++i) vertices.push_back({float(i) * kSpacing, h[std::size_t(j * kColumns + i)], float(j) * kSpacing});
    for (int j = 0; j + 1 < kRows; ++j)
        for (int i = 0; i + 1 < kColumns; ++i) {
            const auto a = std::uint32_t(j * kColumns + i), b = a + 1, c = a + kColumns, d = c + 1;
            indices.insert(indices.end(), {a, c, b, b, c, d});
        }
}

struct Hit {
    bool any = false;
    Vec3 point{0}, normal{0};
    const Collider* collider = nullptr;
};

Hit rayDown(float x, float z) {
    RaycastHit h;
    Hit out;
    out.any = Physics::Raycast({x, 40, z}, {0, -1, 0}, h, 100);
    if (out.any) out = {true, h.point, h.normal, h.collider};
    return out;
}

TEST_F(HeightfieldColliderTest, MeetsRaysWhereTheSameMeshDoesWhereverItStands) {
    const std::vector<float> heights = bumpyHeights();
    std::vector<Vec3> vertices;
    std::vector<std::uint32_t> indices;
    meshOf(heights, vertices, indices);
    const struct { const char* what; Vec3 position; Vec3 euler; } places[] = {
        {"at the origin", {0, 0, 0}, {0, 0, 0}},
        {"moved", {-30, 4, 12}, {0, 0, 0}},
        {"moved and turned", {15, -2, -40}, {0, 37, 0}},
    };
    for (const auto& place : places) {
        SCOPED_TRACE(place.what);
        GameObject* field = GameObject::Create("Field");
        field->transform().setPosition(place.position);
        field->transform().setEulerAngles(place.euler);
        field->AddComponent<HeightfieldCollider>()->setHeights(kColumns, kRows, kSpacing, heights);
        // The mesh twin sits 1 km away, where the rays for it are cast.
        const Vec3 away{1000, 0, 0};
        GameObject* twin = GameObject::Create("Twin");
        twin->transform().setPosition(place.position + away);
        twin->transform().setEulerAngles(place.euler);
        twin->AddComponent<MeshCollider>()->setMesh(vertices, indices);
        steps(1);
        Random random(7);
        int inside = 0;
        for (int k = 0; k < 200; ++k) {
            // Local points across the grid and a little beyond its edges.
            const Vec3 local{random.range(-1.f, float(kColumns - 1) * kSpacing + 1.f), 0,
                             random.range(-1.f, float(kRows - 1) * kSpacing + 1.f)};
            const Vec3 world = field->transform().TransformPoint(local);
            const Hit f = rayDown(world.x, world.z), m = rayDown(world.x + away.x, world.z + away.z);
            ASSERT_EQ(f.any, m.any) << local.x << ", " << local.z;
            if (!f.any) continue;
            ++inside;
            EXPECT_NEAR(f.point.y, m.point.y, 2e-3f) << local.x << ", " << local.z;
            EXPECT_NEAR(glm::dot(f.normal, m.normal), 1.f, 1e-4f) << local.x << ", " << local.z;
            EXPECT_EQ(f.collider, field->GetComponent<HeightfieldCollider>());
        }
        EXPECT_GT(inside, 150);
        Destroy(field);
        Destroy(twin);
        steps(1);
    }
}

TEST_F(HeightfieldColliderTest, ABoxComesToRestOnItAsOnTheMesh) {
    const std::vector<float> heights(std::size_t(kColumns * kRows), 1.25f);
    GameObject* field = GameObject::Create("Field");
    field->transform().setPosition({-10, 0, -7});
    field->AddComponent<HeightfieldCollider>()->setHeights(kColumns, kRows, kSpacing, heights);
    Rigidbody* rb = box("Box", {0, 4, 0});
    steps(150);
    EXPECT_NEAR(rb->transform().position().y, 1.25f + 0.5f, 0.03f);
    EXPECT_LT(glm::length(rb->velocity()), 0.05f);
}

TEST_F(HeightfieldColliderTest, BadGridsAreRefusedWithOneLineAndCollideWithNothing) {
    const float nan = std::nanf("");
    const struct { const char* what; int columns, rows; float spacing; std::size_t count; float poison; const char* says; } cases[] = {
        {"one column", 1, 7, 1.f, 7, 0.f, "at least 2 x 2"},
        {"too few heights", 9, 7, 1.f, 62, 0.f, "62 heights for 9 x 7"},
        {"no spacing", 9, 7, 0.f, 63, 0.f, "spacing"},
        {"a spacing that is not a number", 9, 7, nan, 63, 0.f, "spacing"},
        {"a height that is not finite", 9, 7, 1.f, 63, nan, "not finite"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        GameObject* field = GameObject::Create("Field");
        std::vector<float> h(c.count, 0.f);
        if (c.poison != 0.f) h[3] = c.poison;  // NaN compares unequal too
        LogCapture log;
        field->AddComponent<HeightfieldCollider>()->setHeights(c.columns, c.rows, c.spacing, h);
        EXPECT_EQ(log.lines().size(), 1u);
        EXPECT_EQ(log.count(c.says), 1);
        EXPECT_EQ(field->GetComponent<HeightfieldCollider>()->grid(), nullptr);
        steps(1);
        EXPECT_FALSE(rayDown(1, 1).any);
        Destroy(field);
        steps(1);
    }
}

}  // namespace
}  // namespace physics_test
