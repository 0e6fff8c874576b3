// Off-screen checks of instance groups: copies look as the same copies merged
// into one mesh would, the group culls as a renderer does, and hiding a copy
// rebuilds the instance buffer once.
#include "tests/engine/render/OffscreenFixture.h"

#include "engine/render/Light.h"
#include "engine/render/MeshInstances.h"

using namespace eng;
using namespace eng::test;

namespace {
// The helpers build the same copies in two ways, as one MeshInstances component and as one merged
// mesh under an ordinary renderer, so that a test can hold the pictures or the renderer's counts
// of both against each other.
class InstancesDraw : public OffscreenFrame {
protected:
    // The placements are relative to the object that carries the component, which is created here
    // without a position of its own. The order of the vector gives each copy the index that hide()
    // takes.
    MeshInstances* group(std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> mat, std::vector<Mat4> placements, int layer = 0) {
        GameObject* go = GameObject::Create("Copies");
        go->layer = layer;
        return go->AddComponent<MeshInstances>(std::move(mesh), std::vector{std::move(mat)}, std::move(placements));
    }
    // Each append bakes one placement into the vertices, so the result drawn at the origin puts
    // every copy where the group has it.
    static std::shared_ptr<Mesh> merged(const Mesh& source, const std::vector<Mat4>& placements) {
        auto out = Mesh::create();
        for (const Mat4& m : placements) out->append(source, m);
        return out;
    }
    // For example row({-2, 0, 2}, 10) gives three pure translations to (-2, 0, 10), (0, 0, 10) and
    // (2, 0, 10).
    static std::vector<Mat4> row(std::initializer_list<float> xs, float z) {
        std::vector<Mat4> out;
        for (float x : xs) out.push_back(glm::translate(Mat4(1.f), Vec3(x, 0, z)));
        return out;
    }
};
constexpr int kCx = InstancesDraw::kWidth / 2, kCy = InstancesDraw::kHeight / 2;

// The glm calls multiply on the right, so a vertex is scaled first, then turned, then moved. The
// stretch therefore runs along the copy's own axes, not the world's.
Mat4 place(const Vec3& at, float yawDegrees, const Vec3& scale) {
    return glm::scale(glm::rotate(glm::translate(Mat4(1.f), at), yawDegrees * kDeg2Rad, vec::up), scale);
}

// A pixel counts once however many of its channels differ. The loop takes its size from a, so b
// must be at least as large.
int differingPixels(const Image& a, const Image& b, int tolerance) {
    int n = 0;
    for (int y = 0; y < a.height; ++y)
        for (int x = 0; x < a.width; ++x)
            if (!near(Rgb{a.at(x, y)[0], a.at(x, y)[1], a.at(x, y)[2]}, Rgb{b.at(x, y)[0], b.at(x, y)[1], b.at(x, y)[2]}, tolerance)) ++n;
    return n;
}
}  // namespace

TEST_F(InstancesDraw, CopiesLookAsTheSameCopiesMergedWithStretchedAndMirroredOnesLitRight) {
    camera({0, 0, -8});
    GameObject* sun = GameObject::Create("Sun");
    sun->transform().setEulerAngles({35, 60, 0});
    sun->AddComponent<Light>();
    auto lit = Material::create("lit");
    lit->specular = 0.f;
    auto ball = MeshBuilder::sphere(1, 16, 12);
    // Stretched copies light wrongly unless normals take the inverse
    // transpose; mirrored ones show their inside unless the winding swaps.
    const std::vector<Mat4> placements = {
        place({-3, 1.5f, 0}, 0, {1, 1, 1}),        place({0, 1.5f, 0}, 40, {2, 0.6f, 1}),   place({3, 1.5f, 0}, 0, {-1, 1, 1.4f}),
        place({-1.5f, -1.5f, 0}, 70, {0.5f, 1.5f, 0.5f}), place({1.5f, -1.5f, 0}, 20, {1.2f, -0.8f, 1.2f}),
    };
    GameObject* copies = group(ball, lit, placements)->gameObject();
    const Image instanced = frame();
    const RenderStats s = platform.renderer().stats();
    // A negative scale on one axis turns the winding round. Two of the five placements have one (x
    // -1 and y -0.8), so the copies split three to two and need one draw for each group.
    EXPECT_EQ(s.drawCalls, 2);  // the copies that keep their winding, the mirrored ones
    EXPECT_EQ(s.triangles, placements.size() * ball->triangleCount());
    EXPECT_EQ(s.visibleRenderers, 1);
    // The group must be gone before the reference is drawn, or both would show in one picture.
    Destroy(copies);
    rt.step(0.02f);
    object(merged(*ball, placements), lit, {0, 0, 0});
    const Image reference = frame();
    int covered = 0;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) covered += at(reference, x, y).r > 10 ? 1 : 0;
    // Two blank pictures would also agree, so at least a tenth of the reference has to be lit
    // before the comparison means anything.
    ASSERT_GT(covered, kWidth * kHeight / 10) << "the copies should fill a good part of the picture";
    // Edge pixels may round the other way; a shading fault would differ over whole copies.
    EXPECT_LE(differingPixels(instanced, reference, 6), kWidth * kHeight / 200);
}

TEST_F(InstancesDraw, TheGroupIsCulledByOneSphereAroundItsCopiesAsARendererWouldBe) {
    Camera* cam = camera();
    // The groups and the merged meshes are both put in layer 5, so this limit holds for each of
    // them: the row at z 60 lies past it, the one at z 10 within.
    cam->layerCullDistances[5] = 40.f;
    auto box = MeshBuilder::box({1, 1, 1});
    // In the last case a sphere around z 10 and z -30 has its centre near z -10, behind the
    // camera, yet reaches past z 10. The group must be drawn whole, the copy behind included.
    const struct {
        const char* name;
        std::vector<Mat4> placements;
        bool drawn;
    } cases[] = {
        {"in front", row({-2, 0, 2}, 10), true},
        {"behind the camera", row({-2, 0, 2}, -10), false},
        {"beyond the layer's cull distance", row({-2, 0, 2}, 60), false},
        {"one copy in view, the rest behind", {glm::translate(Mat4(1.f), Vec3(0, 0, 10)), glm::translate(Mat4(1.f), Vec3(0, 0, -30))}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject* copies = group(box, unlit(Color::red()), c.placements, 5)->gameObject();
        frame();
        // Kept as a value, since the next frame makes new counts.
        const RenderStats instanced = platform.renderer().stats();
        Destroy(copies);
        rt.step(0.02f);
        MeshRenderer* r = object(merged(*box, c.placements), unlit(Color::red()), {0, 0, 0}, 5);
        frame();
        const RenderStats single = platform.renderer().stats();
        Destroy(r->gameObject());
        rt.step(0.02f);
        // A group counts as one renderer however many copies it holds.
        EXPECT_EQ(instanced.visibleRenderers, c.drawn ? 1 : 0);
        EXPECT_EQ(instanced.visibleRenderers, single.visibleRenderers);
        EXPECT_EQ(instanced.culledRenderers, single.culledRenderers);
        EXPECT_EQ(instanced.triangles, single.triangles);
    }
}

TEST_F(InstancesDraw, HidingACopyRemovesJustItAndTheBufferIsRebuiltOnlyWhenSomethingChanged) {
    camera();
    // The quads are 2 wide and 3 apart, which leaves gaps of 1 between them, so each sampled pixel
    // belongs to one copy only.
    MeshInstances* g = group(MeshBuilder::quad(2, 2), unlit(Color::red()), row({-3, 0, 3}, 8));
    const Vec3 left = Camera::main()->worldToScreenPoint({-3, 0, 8}), right = Camera::main()->worldToScreenPoint({3, 0, 8});
    // Screen points count y from the bottom and image rows from the top, hence the flip.
    auto shown = [&](const Image& img, const Vec3& p) { return near(at(img, int(p.x), kHeight - int(p.y)), {255, 0, 0}); };

    Image img = frame();
    EXPECT_EQ(platform.renderer().stats().instanceUploads, 1);
    EXPECT_TRUE(shown(img, left) && shown(img, right) && near(at(img, kCx, kCy), {255, 0, 0}));
    frame();
    EXPECT_EQ(platform.renderer().stats().instanceUploads, 0) << "nothing changed";

    // hide() reports whether it changed something: a copy already hidden and an index past the
    // last copy, 2, both give false.
    EXPECT_TRUE(g->hide(1));
    EXPECT_FALSE(g->hide(1));
    EXPECT_FALSE(g->hide(3));
    img = frame();
    EXPECT_EQ(platform.renderer().stats().instanceUploads, 1);
    // Two quads are left, with two triangles each.
    EXPECT_EQ(platform.renderer().stats().triangles, 2u * 2u);
    EXPECT_TRUE(near(at(img, kCx, kCy), {0, 0, 0})) << "the hidden copy still draws";
    EXPECT_TRUE(shown(img, left) && shown(img, right)) << "a neighbour went with it";
    frame();
    EXPECT_EQ(platform.renderer().stats().instanceUploads, 0);

    // The copies follow their object: the left one moves to the centre.
    g->transform().setPosition({3, 0, 0});
    img = frame();
    // Moving the object changes where each copy stands, so it costs one upload just as hiding
    // does. The left copy goes from x -3 to 0, and the hidden middle one would now be at 3.
    EXPECT_EQ(platform.renderer().stats().instanceUploads, 1);
    EXPECT_TRUE(near(at(img, kCx, kCy), {255, 0, 0}));

    // Copy 1 is hidden already, so these two leave the group empty, and an empty group must issue
    // no draw at all.
    g->hide(0);
    g->hide(2);
    img = frame();
    EXPECT_EQ(platform.renderer().stats().drawCalls, 0) << "every copy hidden";
    EXPECT_TRUE(near(at(img, kCx, kCy), {0, 0, 0}));
}
