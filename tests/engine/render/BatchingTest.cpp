// Static batching of props, instance groups and per-frame quad batches.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/render/BlobShadow.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshInstances.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/QuadBatch.h"
#include "engine/render/StaticBatching.h"
#include "engine/scene/Runtime.h"

using namespace eng;

namespace {
class StaticBatch : public ::testing::Test {
protected:
    Runtime rt;
    GameObject* root = GameObject::Create("Block");
    std::shared_ptr<Material> wall = Material::create("Wall"), roof = Material::create("Roof");

    MeshRenderer* add(const char* name, const std::shared_ptr<Material>& m, const Vec3& pos, int layer = 0) {
        GameObject* go = GameObject::Create(name, root);
        go->layer = layer;
        go->transform().setLocalPosition(pos);
        return go->AddComponent<MeshRenderer>(MeshBuilder::box(), m);
    }
    std::vector<MeshRenderer*> drawn() const {
        std::vector<MeshRenderer*> out;
        for (MeshRenderer* r : root->GetComponentsInChildren<MeshRenderer>())
            if (!r->batched) out.push_back(r);
        return out;
    }
};
}  // namespace

TEST_F(StaticBatch, OneBatchPerMaterialAndLayerWithTheGeometryInPlace) {
    for (int i = 0; i < 10; ++i) add("wall", wall, {float(i) * 3, 0, 0});
    for (int i = 0; i < 5; ++i) add("roof", roof, {float(i) * 3, 2, 0});
    add("far wall", wall, {0, 0, 50}, 9);
    root->transform().setPosition({100, 0, 0});  // batched geometry is kept relative to the root

    StaticBatchResult r = combineStatic(root);
    EXPECT_EQ(r.sourceRenderers, 16);
    EXPECT_EQ(r.batches, 3);
    auto left = drawn();
    ASSERT_EQ(left.size(), 3u);
    std::size_t triangles = 0;
    for (MeshRenderer* m : left) {
        triangles += m->mesh->triangleCount();
        if (m->gameObject()->layer == 9) {
            Vec4 s = m->worldBoundingSphere();
            EXPECT_NEAR(s.x, 100.f, 1e-3f);
            EXPECT_NEAR(s.z, 50.f, 1e-3f);
        }
    }
    EXPECT_EQ(triangles, 16 * MeshBuilder::box()->triangleCount());
    // The walls' batch spans all ten boxes, 100 m to the right of the origin.
    for (MeshRenderer* m : left) {
        if (m->sharedMaterial() == wall && m->gameObject()->layer == 0) {
            EXPECT_NEAR(m->mesh->bounds().extents.x, 14.f, 1e-3f);
        }
    }
    // Batching again finds nothing new to merge.
    EXPECT_EQ(combineStatic(root).batches, 3);
}

TEST_F(StaticBatch, LargeBatchesSplitAtTheVertexLimit) {
    for (int i = 0; i < 10; ++i) add("wall", wall, {float(i), 0, 0});
    StaticBatchResult r = combineStatic(root, 24 * 4);  // four boxes a batch
    EXPECT_EQ(r.batches, 3);
}

TEST_F(StaticBatch, DisabledRenderersAndEmptyOnesStayOut) {
    add("wall", wall, {0, 0, 0});
    add("hidden", wall, {1, 0, 0})->setEnabled(false);
    add("no mesh", wall, {2, 0, 0})->mesh.reset();
    EXPECT_EQ(combineStatic(root).sourceRenderers, 1);
    EXPECT_EQ(combineStatic(nullptr).batches, 0);
}

TEST(QuadBatches, GroupByTextureModeAndDepthInFirstUseOrder) {
    QuadBatch b;
    auto t1 = Texture::fromImage(Image(1, 1, 4));
    const Vec3 corners[4] = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}};
    b.add(t1.get(), RenderMode::Transparent, true, corners, {0, 0}, {1, 1}, Color::white());
    b.add(nullptr, RenderMode::Additive, true, corners, {0, 0}, {1, 1}, Color::white());
    b.add(t1.get(), RenderMode::Transparent, true, corners, {0, 0}, {1, 1}, Color::red());
    b.add(t1.get(), RenderMode::Transparent, false, corners, {0, 0}, {1, 1}, Color::white());
    ASSERT_EQ(b.groups().size(), 3u);
    EXPECT_EQ(b.groups()[0].quadCount(), 2u);
    EXPECT_EQ(b.groups()[0].vertices[4].color[0], 255);
    EXPECT_EQ(b.groups()[0].vertices[4].color[1], 0);
    EXPECT_EQ(b.groups()[1].mode, RenderMode::Additive);
    EXPECT_FALSE(b.groups()[2].depthTest);
    EXPECT_EQ(b.quadCount(), 4u);
    b.clear();
    EXPECT_EQ(b.groups().size(), 0u);
    b.addFacing(nullptr, RenderMode::Transparent, {0, 0, 5}, vec::right, vec::up, {2, 4}, Color::white());
    ASSERT_EQ(b.groups().size(), 1u);
    const auto& v = b.groups()[0].vertices;
    EXPECT_EQ(v[0].position, Vec3(-1, 2, 5));  // top-left, v = 0
    EXPECT_EQ(v[0].uv, Vec2(0, 0));
    EXPECT_EQ(v[2].position, Vec3(1, -2, 5));
    EXPECT_EQ(v[2].uv, Vec2(1, 1));
}

TEST(BlobShadows, FadeWithHeightAndFollowTheProbe) {
    Runtime rt;
    GameObject* car = GameObject::Create("car");
    auto* s = car->AddComponent<BlobShadow>();
    s->opacity = 0.8f;
    s->maxHeight = 4.f;
    const struct { float height; float alpha; bool visible; } cases[] = {
        {0.f, 0.8f, true}, {2.f, 0.4f, true}, {3.99f, 0.002f, false}, {5.f, 0.f, false}, {-2.f, 0.f, false}};
    for (const auto& c : cases) {
        car->transform().setPosition({3, c.height, 4});
        auto p = s->place();
        EXPECT_EQ(p.visible, c.visible) << c.height;
        if (c.visible) {
            EXPECT_NEAR(p.alpha, c.alpha, 1e-3f);
            EXPECT_EQ(p.point, Vec3(3, 0, 4));
        }
    }
    // A ramp under the car: the probe's point and normal are used.
    s->probe = [](const Vec3& from, Vec3& point, Vec3& normal) {
        point = {from.x, 1.f, from.z};
        normal = {0, 2, 1};  // not unit: the shadow normalises it
        return true;
    };
    car->transform().setPosition({0, 2, 0});
    auto p = s->place();
    EXPECT_TRUE(p.visible);
    EXPECT_NEAR(p.alpha, 0.6f, 1e-3f);
    EXPECT_NEAR(glm::length(p.normal), 1.f, 1e-5f);
    s->probe = [](const Vec3&, Vec3&, Vec3&) { return false; };  // nothing below: no shadow
    EXPECT_FALSE(s->place().visible);
}

// A batch of five boxes with geometry of its own before and after them: the
// draw ranges left after hiding some copies, in index units of one box (36).
TEST(BatchInstancesTest, HiddenCopiesAreLeftOutOfTheDrawRanges) {
    const auto box = MeshBuilder::box();
    const std::uint32_t n = std::uint32_t(box->indices.size());
    using Runs = std::vector<std::pair<std::uint32_t, std::uint32_t>>;  // first, count in boxes
    const struct {
        const char* name;
        std::vector<std::size_t> hide;
        Runs drawn;
    } cases[] = {
        {"nothing hidden", {}, {}},
        {"one in the middle", {2}, {{0, 3}, {4, 3}}},
        {"the first copy", {0}, {{0, 1}, {2, 5}}},
        {"neighbours merge into one gap", {1, 2}, {{0, 2}, {4, 3}}},
        {"every copy", {0, 1, 2, 3, 4}, {{0, 1}, {6, 1}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto batch = Mesh::create();
        batch->append(*box, Mat4(1.f));  // not a copy: always drawn
        std::vector<BatchInstances::Range> copies;
        for (int i = 0; i < 5; ++i) {
            copies.push_back({std::uint32_t(batch->indices.size()), n});
            batch->append(*box, glm::translate(Mat4(1.f), Vec3(float(i), 0, 0)));
        }
        batch->append(*box, Mat4(1.f));
        BatchInstances instances(batch, copies);
        for (std::size_t i : c.hide) EXPECT_TRUE(instances.hide(i));
        Runs drawn;
        for (const auto& s : batch->submeshes) drawn.push_back({s.firstIndex / n, s.indexCount / n});
        EXPECT_EQ(drawn, c.drawn);
        for (std::size_t i = 0; i < 5; ++i)
            EXPECT_EQ(instances.isHidden(i), std::find(c.hide.begin(), c.hide.end(), i) != c.hide.end()) << i;
    }
}

TEST(BatchInstancesTest, HidingTwiceUnknownOrEverythingIsHarmless) {
    const auto box = MeshBuilder::box();
    auto batch = Mesh::create();
    batch->append(*box, Mat4(1.f));
    const auto n = std::uint32_t(batch->indices.size());
    // A range past the mesh (a bad record) is logged and never hidden.
    BatchInstances instances(batch, {{0, n}, {n, n}});
    EXPECT_TRUE(instances.hide(0));
    EXPECT_FALSE(instances.hide(0));
    EXPECT_FALSE(instances.hide(7));
    ASSERT_EQ(batch->submeshes.size(), 1u);
    // Nothing left to draw must not read as "no ranges: draw it all".
    EXPECT_EQ(batch->submeshes[0].indexCount, 0u);
    instances.hide(1);
    EXPECT_EQ(batch->submeshes.size(), 1u);
    EXPECT_EQ(batch->submeshes[0].indexCount, 0u);
}

// Without GL: the group's sphere holds every copy however it is turned,
// stretched or mirrored, and hiding is bookkeeping that waits for a renderer.
TEST(MeshInstancesTest, TheSphereHoldsEveryCopyAndHidingNeedsNoGl) {
    Runtime rt;
    auto box = MeshBuilder::box({1, 2, 1});
    for (Vec3& p : box->positions) p += Vec3(0, 1, 0);  // standing on the origin, as scenery models do
    box->markChanged();
    const std::vector<Mat4> placements = {
        glm::translate(Mat4(1.f), Vec3(-20, 0, 5)),
        glm::scale(glm::rotate(glm::translate(Mat4(1.f), Vec3(30, 2, -8)), 0.7f, vec::up), Vec3(3, 6, 3)),
        glm::scale(glm::translate(Mat4(1.f), Vec3(4, 0, 40)), Vec3(-1, 1, 1)),
    };
    auto* g = GameObject::Create("Copies")->AddComponent<MeshInstances>(box, std::vector{Material::create("m")}, placements);
    const Vec4 s = g->localBoundingSphere();
    float farthest = 0;
    for (const Mat4& m : placements)
        for (const Vec3& p : box->positions) {
            const float d = glm::length(Vec3(m * Vec4(p, 1.f)) - Vec3(s));
            EXPECT_LE(d, s.w + 1e-3f);
            farthest = std::max(farthest, d);
        }
    EXPECT_LT(s.w, farthest * 1.5f) << "a sphere far larger than the copies culls nothing";

    const std::uint64_t before = g->version();
    EXPECT_TRUE(g->hide(1));
    EXPECT_FALSE(g->hide(1));
    EXPECT_FALSE(g->hide(3));
    EXPECT_TRUE(g->isHidden(1));
    EXPECT_FALSE(g->isHidden(0));
    EXPECT_FALSE(g->isHidden(3));
    EXPECT_EQ(g->version(), before + 1) << "only a change asks for a new instance buffer";
    EXPECT_EQ(g->gpuBuffer, 0u);
}
