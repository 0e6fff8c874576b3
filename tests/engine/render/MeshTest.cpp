// Meshes without GL: builders, merging, repair.
#include <gtest/gtest.h>

#include <functional>

#include "engine/render/Mesh.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/Texture.h"

using namespace eng;

namespace {

struct BuilderCase {
    const char* name;
    std::function<std::shared_ptr<Mesh>()> build;
    Vec3 expectedExtents;
};

const BuilderCase kBuilders[] = {
    {"box", [] { return MeshBuilder::box({2, 4, 6}); }, {1, 2, 3}},
    {"cylinder", [] { return MeshBuilder::cylinder(0.5f, 3, 16); }, {0.5f, 1.5f, 0.5f}},
    {"sphere", [] { return MeshBuilder::sphere(2, 16, 12); }, {2, 2, 2}},
    {"plane", [] { return MeshBuilder::plane(10, 20, 4); }, {5, 0, 10}},
    {"torus", [] { return MeshBuilder::torus(3, 0.5f, 24, 10); }, {3.5f, 0.5f, 3.5f}},
    {"quad", [] { return MeshBuilder::quad(2, 1); }, {1, 0.5f, 0}},
};

// Fraction of triangles whose winding front agrees with their vertex normals.
float frontAgreement(const Mesh& m) {
    int agree = 0, total = 0;
    for (std::size_t i = 0; i + 2 < m.indices.size(); i += 3) {
        auto a = m.indices[i], b = m.indices[i + 1], c = m.indices[i + 2];
        Vec3 face = glm::cross(m.positions[b] - m.positions[a], m.positions[c] - m.positions[a]);
        if (glm::length(face) < 1e-9f) continue;  // poles of a sphere
        ++total;
        agree += glm::dot(face, m.normals[a] + m.normals[b] + m.normals[c]) > 0.f;
    }
    return total ? float(agree) / float(total) : 0.f;
}

}  // namespace

TEST(MeshBuilders, FrontFacesPointOutAndBoundsMatchTheSize) {
    for (const BuilderCase& c : kBuilders) {
        SCOPED_TRACE(c.name);
        auto m = c.build();
        ASSERT_FALSE(m->indices.empty());
        EXPECT_EQ(m->indices.size() % 3, 0u);
        EXPECT_EQ(m->normals.size(), m->positions.size());
        EXPECT_EQ(m->uvs.size(), m->positions.size());
        for (auto i : m->indices) ASSERT_LT(i, m->positions.size());
        EXPECT_FLOAT_EQ(frontAgreement(*m), 1.f);
        for (int k = 0; k < 3; ++k) EXPECT_NEAR(m->bounds().extents[k], c.expectedExtents[k], 0.03f);  // facets fall short of round
        EXPECT_NEAR(glm::length(m->bounds().center), 0.f, 1e-4f);
    }
}

TEST(MeshBuilders, NormalsOfClosedShapesPointAwayFromTheCentre) {
    for (const BuilderCase& c : kBuilders) {
        if (std::string(c.name) == "plane" || std::string(c.name) == "quad" || std::string(c.name) == "torus") continue;
        SCOPED_TRACE(c.name);
        auto m = c.build();
        for (std::size_t i = 0; i < m->positions.size(); ++i) {
            if (glm::length(m->positions[i]) > 1e-4f) {
                ASSERT_GE(glm::dot(m->positions[i], m->normals[i]), 0.f) << i;
            }
        }
    }
}

TEST(MeshBuilders, QuadFacesACameraLookingAlongForwardAndStandsUpright) {
    auto q = MeshBuilder::quad();
    for (const Vec3& n : q->normals) EXPECT_EQ(n, -vec::forward);
    // v = 0 is the picture's top row: the top edge of the quad.
    for (std::size_t i = 0; i < q->positions.size(); ++i) EXPECT_FLOAT_EQ(q->uvs[i].y, q->positions[i].y > 0 ? 0.f : 1.f);
}

TEST(MeshAppend, BakesTheTransformAndKeepsFrontsOutsideUnderMirroring) {
    auto box = MeshBuilder::box();
    const struct { const char* name; Mat4 m; } cases[] = {
        {"moved", glm::translate(Mat4(1), Vec3(10, 0, 0))},
        {"mirrored", glm::scale(Mat4(1), Vec3(-1, 1, 1))},
        {"turned and stretched", glm::rotate(Mat4(1), 0.7f, Vec3(0, 1, 0)) * glm::scale(Mat4(1), Vec3(3, 1, 0.5f))},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Mesh merged;
        merged.append(*box, Mat4(1));
        merged.append(*box, c.m, Color::red());
        EXPECT_EQ(merged.vertexCount(), 2 * box->vertexCount());
        EXPECT_EQ(merged.triangleCount(), 2 * box->triangleCount());
        EXPECT_FLOAT_EQ(frontAgreement(merged), 1.f);
        ASSERT_EQ(merged.colors.size(), merged.positions.size());
        EXPECT_EQ(merged.colors.front(), Color::white());
        EXPECT_EQ(merged.colors.back(), Color::red());
        for (const Vec3& n : merged.normals) EXPECT_NEAR(glm::length(n), 1.f, 1e-4f);
        Bounds grown = merged.bounds();
        merged.markChanged();  // a full recount must agree with the bounds grown while appending
        EXPECT_NEAR(glm::length(grown.center - merged.bounds().center), 0.f, 1e-4f);
        EXPECT_NEAR(glm::length(grown.extents - merged.bounds().extents), 0.f, 1e-4f);
    }
}

TEST(MeshAppend, AnIndexRangeTakesOnlyThoseTriangles) {
    auto box = MeshBuilder::box();
    Mesh part;
    part.append(*box, Mat4(1), Color::white(), 6, 12);
    EXPECT_EQ(part.triangleCount(), 4u);
    EXPECT_EQ(part.indices.front(), box->indices[6]);
}

TEST(MeshRepair, DropsTrianglesThatPointPastTheVertices) {
    Mesh m;
    m.positions = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
    m.indices = {0, 1, 2, 0, 1, 7, 2, 1};  // one good, one bad, one incomplete
    m.markChanged();
    auto v = m.version();
    EXPECT_EQ(m.dropInvalidTriangles(), 2u);
    EXPECT_EQ(m.indices, (std::vector<std::uint32_t>{0, 1, 2}));
    EXPECT_GT(m.version(), v);  // re-uploaded
    m.recalculateNormals();
    ASSERT_EQ(m.normals.size(), 3u);
    EXPECT_NEAR(std::abs(m.normals[0].z), 1.f, 1e-5f);
}

TEST(MeshCpuRelease, KeepsCountsBoundsAndRangesButNotTheArrays) {
    auto m = eng::MeshBuilder::box({2, 4, 6});
    m->submeshes = {{0, 12}, {12, 24}};
    const std::size_t vertices = m->vertexCount(), indices = m->indexCount();
    const eng::Bounds bounds = m->bounds();
    const std::uint64_t version = m->version();
    m->releaseCpuDataAfterUpload();
    EXPECT_TRUE(m->releasesCpuDataAfterUpload());
    EXPECT_FALSE(m->cpuDataReleased());  // nothing goes before the upload
    EXPECT_EQ(m->positions.size(), vertices);
    m->releaseCpuData();
    EXPECT_TRUE(m->cpuDataReleased());
    for (std::size_t capacity : {m->positions.capacity(), m->normals.capacity(), m->uvs.capacity(), m->colors.capacity(),
                                 m->indices.capacity()})
        EXPECT_EQ(capacity, 0u);
    EXPECT_EQ(m->vertexCount(), vertices);
    EXPECT_EQ(m->indexCount(), indices);
    EXPECT_EQ(m->triangleCount(), indices / 3);
    EXPECT_EQ(m->bounds().extents, bounds.extents);
    EXPECT_EQ(m->version(), version);
    ASSERT_EQ(m->submeshes.size(), 2u);  // the draw ranges a batch rewrites stay usable
    EXPECT_EQ(m->submeshes[1].indexCount, 24u);
    EXPECT_EQ(m->dropInvalidTriangles(), 0u);
}

TEST(MeshCpuRelease, FinalArraysLoseTheirSpareCapacityAtOnce) {
    eng::Mesh m;
    for (int i = 0; i < 1000; ++i) m.append(*eng::MeshBuilder::quad(), eng::Mat4(1.f));
    ASSERT_GT(m.positions.capacity(), m.positions.size());  // grown by doubling
    m.releaseCpuDataAfterUpload();
    EXPECT_EQ(m.positions.capacity(), m.positions.size());
    EXPECT_EQ(m.indices.capacity(), m.indices.size());
}

#ifndef NDEBUG
TEST(MeshCpuReleaseDeathTest, ALateEditOrMergeAbortsADebugBuild) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    auto released = eng::MeshBuilder::box();
    released->releaseCpuData();
    EXPECT_DEATH(released->markChanged(), "CPU data was released");
    EXPECT_DEATH(released->recalculateNormals(), "CPU data was released");
    eng::Mesh target;
    EXPECT_DEATH(target.append(*released, eng::Mat4(1.f)), "CPU data was released");
    EXPECT_DEATH(released->append(*eng::MeshBuilder::box(), eng::Mat4(1.f)), "CPU data was released");
}
#endif

TEST(TextureRelease, ReleasedPixelsKeepTheShapeAndLateReadersDie) {
    auto tex = Texture::fromImage(Image(8, 4, 3));
    tex->releasePixelsAfterUpload();
    EXPECT_TRUE(tex->releasesPixelsAfterUpload());
    EXPECT_FALSE(tex->pixelsReleased());  // nothing happens before an upload
    EXPECT_EQ(tex->image().pixels.size(), 8u * 4u * 3u);
    tex->releasePixels();
    EXPECT_TRUE(tex->pixelsReleased());
    EXPECT_EQ(tex->width(), 8);
    EXPECT_EQ(tex->height(), 4);
    EXPECT_EQ(tex->channels(), 3);
    const std::uint64_t version = tex->version();
    EXPECT_DEATH(tex->image(), "pixels were released");
    EXPECT_DEATH(tex->update(Image(1, 1, 3), 0, 0), "pixels were released");
    EXPECT_DEATH(tex->setImage(Image(2, 2, 3)), "pixels were released");
    EXPECT_EQ(tex->version(), version);
}
