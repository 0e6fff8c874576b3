// Off-screen checks of how meshes and materials draw: winding under mirrors,
// sub-meshes, blending order, cut-outs, texture offsets and GPU clean-up.
#include "tests/engine/render/OffscreenFixture.h"

#include "engine/render/GpuReleaseQueue.h"

using namespace eng;
using namespace eng::test;

namespace {
class MeshDraw : public OffscreenFrame {};
constexpr int kCx = MeshDraw::kWidth / 2, kCy = MeshDraw::kHeight / 2;

std::shared_ptr<Texture> twoColumns(Rgb left, Rgb right) {
    Image img(2, 1, 4);
    const Rgb cs[2] = {left, right};
    for (int x = 0; x < 2; ++x) {
        std::uint8_t* p = img.at(x, 0);
        p[0] = std::uint8_t(cs[x].r), p[1] = std::uint8_t(cs[x].g), p[2] = std::uint8_t(cs[x].b), p[3] = 255;
    }
    return Texture::fromImage(std::move(img), {TextureFilter::Nearest, TextureWrap::Repeat, false});
}
}  // namespace

TEST_F(MeshDraw, MirroringKeepsFrontFacesInFront) {
    camera();
    // A one-sided quad facing the camera: mirrored across x or y it still faces
    // it and must show; mirrored across z it turns its back and must not.
    const struct { Vec3 scale; bool shown; } cases[] = {
        {{1, 1, 1}, true}, {{-1, 1, 1}, true}, {{1, -1, 1}, true}, {{-1, -1, 1}, true}, {{1, 1, -1}, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.scale.x * 100 + c.scale.y * 10 + c.scale.z);
        MeshRenderer* r = object(MeshBuilder::quad(2, 2), unlit(Color::red()), {0, 0, 6});
        r->transform().setLocalScale(c.scale);
        EXPECT_EQ(near(at(frame(), kCx, kCy), {255, 0, 0}), c.shown);
        Destroy(r->gameObject());
        rt.step(0.02f);
    }
}

TEST_F(MeshDraw, EachSubMeshUsesItsOwnMaterial) {
    camera();
    auto mesh = MeshBuilder::quad(4, 2);
    Mesh left;  // two quads side by side, one sub-mesh each
    left.append(*mesh, glm::translate(Mat4(1), Vec3(-2, 0, 0)));
    left.append(*mesh, glm::translate(Mat4(1), Vec3(2, 0, 0)));
    left.submeshes = {{0, 6}, {6, 6}};
    auto shared = std::make_shared<Mesh>(left);
    MeshRenderer* r = object(shared, unlit(Color::red()), {0, 0, 8});
    r->setSharedMaterials({unlit(Color::red()), unlit({0, 0, 1, 1})});
    Image img = frame();
    EXPECT_TRUE(near(at(img, kCx - 30, kCy), {255, 0, 0}));
    EXPECT_TRUE(near(at(img, kCx + 30, kCy), {0, 0, 255}));
    EXPECT_EQ(platform.renderer().stats().drawCalls, 2);
}

TEST_F(MeshDraw, BlendedSurfacesDrawFarToNear) {
    camera();
    object(MeshBuilder::quad(3, 3), unlit({1, 0, 0, 0.6f}, RenderMode::Transparent), {0, 0, 5});  // near, created first
    object(MeshBuilder::quad(3, 3), unlit({0, 0, 1, 0.6f}, RenderMode::Transparent), {0, 0, 9});  // far
    Rgb c = at(frame(), kCx, kCy);
    // Far blue first, then near red over it: red dominates.
    EXPECT_GT(c.r, c.b + 60) << c;
}

TEST_F(MeshDraw, CutoutDropsTransparentPixelsAndWritesDepthForTheRest) {
    camera();
    Image img(2, 1, 4);
    img.pixels = {255, 255, 255, 255, 255, 255, 255, 0};  // left opaque, right clear
    auto fence = unlit({0, 1, 0, 1}, RenderMode::Cutout);
    fence->mainTexture = Texture::fromImage(std::move(img), {TextureFilter::Nearest, TextureWrap::Clamp, false});
    object(MeshBuilder::quad(4, 4), fence, {0, 0, 5});
    object(MeshBuilder::quad(8, 8), unlit(Color::red()), {0, 0, 10});
    Image shot = frame();
    EXPECT_TRUE(near(at(shot, kCx - 15, kCy), {0, 255, 0}));
    EXPECT_TRUE(near(at(shot, kCx + 15, kCy), {255, 0, 0}));
}

TEST_F(MeshDraw, TextureOffsetAndScaleMoveThePicture) {
    camera();
    auto m = unlit(Color::white());
    m->mainTexture = twoColumns({255, 0, 0}, {0, 255, 0});
    object(MeshBuilder::quad(4, 4), m, {0, 0, 5});
    Image img = frame();
    EXPECT_TRUE(near(at(img, kCx - 15, kCy), {255, 0, 0}));
    m->setMainTextureOffset({0.5f, 0});  // slide half a picture: the columns swap
    img = frame();
    EXPECT_TRUE(near(at(img, kCx - 15, kCy), {0, 255, 0}));
    EXPECT_TRUE(near(at(img, kCx + 15, kCy), {255, 0, 0}));
    m->setMainTextureOffset({0, 0});
    m->setTextureScale("_MainTex", {2, 1});  // twice across: red, green, red, green
    img = frame();
    EXPECT_TRUE(near(at(img, kCx + 8, kCy), {255, 0, 0})) << at(img, kCx + 8, kCy);
}

TEST_F(MeshDraw, EditedMeshesAreUploadedAgainAfterMarkChanged) {
    camera();
    auto mesh = MeshBuilder::quad(2, 2);
    object(mesh, unlit(Color::red()), {0, 0, 5});
    EXPECT_TRUE(near(at(frame(), kCx, kCy), {255, 0, 0}));
    for (Vec3& p : mesh->positions) p.x += 3;  // moved out of the centre
    mesh->markChanged();
    EXPECT_TRUE(near(at(frame(), kCx, kCy), {0, 0, 0}));
}

TEST_F(MeshDraw, GpuNamesOfDeadPicturesAndMeshesAreFreedNextFrame) {
    camera();
    {
        auto m = unlit(Color::white());
        m->mainTexture = Texture::fromImage(Image(4, 4, 4), {TextureFilter::Linear, TextureWrap::Repeat, true});
        MeshRenderer* r = object(MeshBuilder::sphere(1, 8, 6), m, {0, 0, 5});
        frame();
        EXPECT_NE(m->mainTexture->gpuHandle, 0u);
        Destroy(r->gameObject());
        rt.step(0.02f);  // destroyed at the end of this frame
    }
    EXPECT_GE(gpuReleaseQueue().size(), 3u);  // texture, vertex array, buffers
    rt.step(0.02f);
    EXPECT_TRUE(gpuReleaseQueue().empty());
}

TEST_F(MeshDraw, CopiesOfOneMeshAndMaterialDrawAsOneInstancedCall) {
    camera({0, 0, -10});
    auto box = MeshBuilder::box({0.8f, 0.8f, 0.8f});
    auto red = unlit(Color::red());
    for (int i = 0; i < 10; ++i) object(box, red, {float(i) - 4.5f, 1.5f, 0});
    for (int i = 0; i < 10; ++i) object(box, red, {float(i) - 4.5f, -1.5f, 0})->transform().setLocalScale({-1, 1, 1});
    object(box, unlit({0, 0, 1, 1}), {0, 0, 0});
    Image img = frame();
    const RenderStats& s = platform.renderer().stats();
    EXPECT_EQ(s.drawCalls, 3);  // plain copies, mirrored copies, the blue one
    EXPECT_EQ(s.triangles, 21u * 12u);
    // Every copy sits at its own place: check the two ends of both rows.
    for (int row : {-1, 1}) {
        Vec3 leftEnd = Camera::main()->worldToScreenPoint({-4.5f, 1.5f * float(row), 0});
        Vec3 rightEnd = Camera::main()->worldToScreenPoint({4.5f, 1.5f * float(row), 0});
        EXPECT_TRUE(near(at(img, int(leftEnd.x), kHeight - int(leftEnd.y)), {255, 0, 0})) << row;
        EXPECT_TRUE(near(at(img, int(rightEnd.x), kHeight - int(rightEnd.y)), {255, 0, 0})) << row;
    }
    EXPECT_TRUE(near(at(img, kCx, kCy), {0, 0, 255}));
}

TEST_F(MeshDraw, AMeshThatReleasesItsArraysDrawsOnFromTheGpuCopy) {
    camera();
    // A plane of 201 x 201 vertices: more than one upload slice, so a slice
    // packed at the wrong offset would leave a hole or a wrong colour.
    auto mesh = MeshBuilder::plane(4, 4, 200);
    mesh->colors.assign(mesh->vertexCount(), Color{0, 1, 0, 1});
    mesh->markChanged();
    const std::size_t vertices = mesh->vertexCount(), indices = mesh->indexCount();
    ASSERT_GT(vertices, 16384u * 2);
    mesh->releaseCpuDataAfterUpload();
    MeshRenderer* r = object(mesh, unlit(Color::white()), {0, 0, 5});
    r->transform().setEulerAngles({-90, 0, 0});  // the plane faces up: turn it to the camera
    const struct { int x, y; } spots[] = {{kCx, kCy}, {kCx - 30, kCy - 30}, {kCx + 30, kCy + 30}, {kCx - 30, kCy + 30}};
    for (int f = 0; f < 2; ++f) {
        SCOPED_TRACE(f);
        const Image img = frame();
        for (const auto& s : spots) EXPECT_TRUE(near(at(img, s.x, s.y), {0, 255, 0})) << s.x << "," << s.y;
    }
    EXPECT_TRUE(mesh->cpuDataReleased());
    EXPECT_TRUE(mesh->positions.empty());
    EXPECT_EQ(mesh->positions.capacity(), 0u);
    EXPECT_EQ(mesh->vertexCount(), vertices);
    EXPECT_EQ(mesh->indexCount(), indices);
}

TEST_F(MeshDraw, AReleasingMeshOutOfViewIsUploadedAnywayAndDrawsWhenSeen) {
    Camera* cam = camera();
    auto behind = MeshBuilder::quad(2, 2);
    behind->releaseCpuDataAfterUpload();
    auto keeps = MeshBuilder::quad(2, 2);  // an ordinary mesh out of view waits for its first draw
    object(behind, unlit(Color::red()), {0, 0, -6})->transform().setEulerAngles({0, 180, 0});
    object(keeps, unlit(Color{0, 1, 0, 1}), {0, 0, -9})->transform().setEulerAngles({0, 180, 0});
    EXPECT_FALSE(near(at(frame(), kCx, kCy), {255, 0, 0}));
    EXPECT_TRUE(behind->cpuDataReleased());
    EXPECT_FALSE(keeps->cpuDataReleased());
    EXPECT_FALSE(keeps->positions.empty());
    cam->transform().setEulerAngles({0, 180, 0});  // turn round: the uploaded copy draws, in front of the green one
    EXPECT_TRUE(near(at(frame(), kCx, kCy), {255, 0, 0}));
}

TEST_F(MeshDraw, AReleasingTextureDrawsTheSameAfterItsPixelsAreGone) {
    camera();
    auto tex = twoColumns({255, 0, 0}, {0, 0, 255});
    tex->releasePixelsAfterUpload();
    auto m = unlit(Color::white());
    m->mainTexture = tex;
    object(MeshBuilder::quad(4, 4), m, {0, 0, 6});
    for (int f = 0; f < 2; ++f) {  // the second frame binds the uploaded copy
        SCOPED_TRACE(f);
        const Image img = frame();
        EXPECT_TRUE(near(at(img, kCx - 20, kCy), {255, 0, 0}));
        EXPECT_TRUE(near(at(img, kCx + 20, kCy), {0, 0, 255}));
    }
    EXPECT_TRUE(tex->pixelsReleased());
    EXPECT_EQ(tex->width(), 2);
    EXPECT_EQ(tex->height(), 1);
    EXPECT_EQ(tex->channels(), 4);
}

TEST_F(MeshDraw, ARenderTargetKeepsNoPixelsOnTheCpuButReadsBack) {
    auto target = RenderTexture::create(32, 16);
    EXPECT_TRUE(target->texture()->image().pixels.empty());
    EXPECT_EQ(target->texture()->width(), 32);
    Camera* painter = camera();
    painter->targetTexture = target;
    camera()->depth = 1;  // the screen's camera after it
    object(MeshBuilder::quad(40, 40), unlit(Color::red()), {0, 0, 6});
    frame();
    const Image back = target->readPixels();
    ASSERT_EQ(back.width, 32);
    ASSERT_EQ(back.height, 16);
    EXPECT_TRUE(near(at(back, 16, 8), {255, 0, 0}));
}
