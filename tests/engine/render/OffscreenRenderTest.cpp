// Drawing off screen with no display and no GPU, checked pixel by pixel (coarsely).
#include "tests/engine/render/OffscreenFixture.h"

#include "engine/core/Log.h"
#include "engine/render/Light.h"

using namespace eng;
using namespace eng::test;

namespace {
class Render : public OffscreenFrame {};
constexpr int kCx = Render::kWidth / 2, kCy = Render::kHeight / 2;
}  // namespace

TEST_F(Render, WithoutACameraTheFrameIsBlackAndNothingIsDrawn) {
    object(MeshBuilder::box(), unlit(Color::red()), {0, 0, 5});
    Image img = frame();
    ASSERT_EQ(img.width, kWidth);
    ASSERT_EQ(img.height, kHeight);
    EXPECT_TRUE(near(at(img, kCx, kCy), {0, 0, 0}));
    EXPECT_EQ(platform.renderer().stats().drawCalls, 0);
}

TEST_F(Render, AnUnlitBoxFillsTheCentreAndIsCounted) {
    camera();
    object(MeshBuilder::box({2, 2, 2}), unlit(Color::red()), {0, 0, 5});
    Image img = frame();
    EXPECT_TRUE(near(at(img, kCx, kCy), {255, 0, 0})) << at(img, kCx, kCy);
    EXPECT_TRUE(near(at(img, 2, 2), {0, 0, 0})) << at(img, 2, 2);
    EXPECT_EQ(platform.renderer().stats().drawCalls, 1);
    EXPECT_EQ(platform.renderer().stats().triangles, 12u);
}

TEST_F(Render, UpOnScreenIsUpInTheWorldAndRightIsRight) {
    camera();
    object(MeshBuilder::box({1, 1, 1}), unlit(Color::red()), {0, 1.5f, 6});   // above the centre
    object(MeshBuilder::box({1, 1, 1}), unlit({0, 0, 1, 1}), {2.2f, 0, 6});  // right of it
    Image img = frame();
    auto top = at(img, kCx, kCy - 27), right = at(img, kCx + 40, kCy);
    EXPECT_TRUE(near(top, {255, 0, 0})) << top;
    EXPECT_TRUE(near(right, {0, 0, 255})) << right;
}

TEST_F(Render, TheSkyRunsFromTopColourToHorizonToGround) {
    camera({0, 0, 0}, {0, 0, 0}, CameraClear::Skybox);
    RenderSettings& rs = RenderSettings::current();
    rs.sky.top = {0, 0, 1, 1};
    rs.sky.horizon = {1, 1, 1, 1};
    rs.sky.ground = {0, 1, 0, 1};
    Image img = frame();
    Rgb top = at(img, kCx, 1), mid = at(img, kCx, kCy - 1), low = at(img, kCx, kHeight - 2);
    EXPECT_GT(top.b, top.r + 60) << top;
    EXPECT_TRUE(near(mid, {255, 255, 255}, 30)) << mid;
    EXPECT_GT(low.g, low.r + 60) << low;
}

TEST_F(Render, TheSunLightsTheSideThatFacesIt) {
    camera();
    auto lit = Material::create("lit");
    lit->specular = 0.f;
    object(MeshBuilder::sphere(2, 24, 16), lit, {0, 0, 6});
    GameObject* sun = GameObject::Create("Sun");
    sun->transform().setEulerAngles({0, 90, 0});  // light travels along +x: the left is lit
    sun->AddComponent<Light>();
    Image img = frame();
    Rgb left = at(img, kCx - 25, kCy), right = at(img, kCx + 25, kCy);
    EXPECT_GT(left.r, right.r + 80) << left << " vs " << right;
    EXPECT_GT(right.r, 20) << "ambient light keeps the dark side visible";
}

TEST_F(Render, TexturesSampleWithTheTopRowFirstAndPartialUpdatesShow) {
    Image img(2, 2, 4);
    auto paint = [&](Image& target, int x, int y, Rgb c) {
        std::uint8_t* p = target.at(x, y);
        p[0] = std::uint8_t(c.r), p[1] = std::uint8_t(c.g), p[2] = std::uint8_t(c.b), p[3] = 255;
    };
    paint(img, 0, 0, {255, 0, 0});
    paint(img, 1, 0, {0, 255, 0});
    paint(img, 0, 1, {0, 0, 255});
    paint(img, 1, 1, {255, 255, 255});
    auto tex = Texture::fromImage(std::move(img), {TextureFilter::Nearest, TextureWrap::Clamp, false});
    overlayRect(tex, 0, 0, kWidth, kHeight, Color::white());
    Image shot = frame();
    EXPECT_TRUE(near(at(shot, 20, 20), {255, 0, 0}));
    EXPECT_TRUE(near(at(shot, kWidth - 20, 20), {0, 255, 0}));
    EXPECT_TRUE(near(at(shot, 20, kHeight - 20), {0, 0, 255}));
    EXPECT_TRUE(near(at(shot, kWidth - 20, kHeight - 20), {255, 255, 255}));

    Image patch(1, 1, 4);
    paint(patch, 0, 0, {255, 255, 0});
    tex->update(patch, 1, 1);
    overlayRect(tex, 0, 0, kWidth, kHeight, Color::white());
    shot = frame();
    EXPECT_TRUE(near(at(shot, kWidth - 20, kHeight - 20), {255, 255, 0}));
    EXPECT_TRUE(near(at(shot, 20, 20), {255, 0, 0}));
}

TEST_F(Render, OneChannelPicturesDrawAsWhiteWithThatAlpha) {
    Image mask(1, 1, 1);
    mask.pixels[0] = 128;
    auto tex = Texture::fromImage(std::move(mask));
    overlayRect(tex, 0, 0, kWidth, kHeight, {1, 0.5f, 1, 1});
    Image shot = frame();  // over the black of a frame with no camera
    EXPECT_TRUE(near(at(shot, kCx, kCy), {128, 64, 128}, 6)) << at(shot, kCx, kCy);
    // The same texture given a colour picture samples its colours again.
    Image colour(1, 1, 4);
    colour.pixels = {0, 255, 0, 255};
    tex->setImage(std::move(colour));
    overlayRect(tex, 0, 0, kWidth, kHeight, Color::white());
    shot = frame();
    EXPECT_TRUE(near(at(shot, kCx, kCy), {0, 255, 0})) << at(shot, kCx, kCy);
}

TEST_F(Render, ClipRectanglesCountFromTheTopLeft) {
    overlayRect(nullptr, 0, 0, kWidth, kHeight, Color::white());
    DrawCmd2D& cmd = frameOverlay().commands.back();
    cmd.clip = true;
    cmd.clipX = 10, cmd.clipY = 5, cmd.clipW = 30, cmd.clipH = 20;
    Image shot = frame();
    EXPECT_TRUE(near(at(shot, 20, 10), {255, 255, 255}));
    EXPECT_TRUE(near(at(shot, 20, 40), {0, 0, 0}));
    EXPECT_TRUE(near(at(shot, 60, 10), {0, 0, 0}));
    EXPECT_TRUE(frameOverlay().commands.empty()) << "the layer is cleared once presented";
}

TEST_F(Render, TwoDCommandsThatPointPastTheirVerticesAreSkipped) {
    overlayRect(nullptr, 0, 0, kWidth, kHeight, Color::white());
    frameOverlay().indices[2] = 999;
    frameOverlay().commands.push_back({nullptr, 600, 6});  // past the index list
    LogCapture log;
    Image shot = frame();
    EXPECT_TRUE(near(at(shot, kCx, kCy), {0, 0, 0}));
    EXPECT_EQ(log.count("2D command indexes past its vertices"), 1);
}

TEST_F(Render, BlendModesMixAsTheirNamesSay) {
    camera();
    object(MeshBuilder::quad(20, 20), unlit(Color::red()), {0, 0, 10});
    object(MeshBuilder::quad(2, 2), unlit({0, 0, 1, 0.5f}, RenderMode::Transparent), {-1.2f, 0, 5});
    object(MeshBuilder::quad(2, 2), unlit({0, 1, 0, 1}, RenderMode::Additive), {1.2f, 0, 5});
    Image img = frame();
    Rgb halfBlue = at(img, kCx - 25, kCy), plusGreen = at(img, kCx + 25, kCy);
    EXPECT_TRUE(near(halfBlue, {128, 0, 128}, 10)) << halfBlue;
    EXPECT_TRUE(near(plusGreen, {255, 255, 0}, 10)) << plusGreen;
}

TEST_F(Render, LayerCullDistancesHideFarObjectsOfThatLayerOnly) {
    Camera* c = camera();
    c->layerCullDistances[8] = 20.f;
    object(MeshBuilder::quad(4, 4), unlit(Color::red()), {-3, 0, 30}, 8);
    object(MeshBuilder::quad(4, 4), unlit({0, 1, 0, 1}), {3, 0, 30}, 0);
    object(MeshBuilder::quad(4, 4), unlit(Color::red()), {0, 0, -30}, 0);  // behind: frustum culled
    Image img = frame();
    EXPECT_TRUE(near(at(img, kCx - 15, kCy), {0, 0, 0}));
    EXPECT_TRUE(near(at(img, kCx + 15, kCy), {0, 255, 0}));
    EXPECT_EQ(platform.renderer().stats().culledRenderers, 2);
    EXPECT_EQ(platform.renderer().stats().visibleRenderers, 1);
    c->cullingMask = ~(1u << 0);  // and the culling mask drops layer 0
    img = frame();
    EXPECT_TRUE(near(at(img, kCx + 15, kCy), {0, 0, 0}));
}

TEST_F(Render, FogFadesDistantSurfacesTowardsItsColour) {
    camera();
    RenderSettings& rs = RenderSettings::current();
    rs.fog = true;
    rs.fogColor = {0, 0, 1, 1};
    rs.fogStartDistance = 0;
    rs.fogEndDistance = 40;
    auto white = unlit(Color::white());
    white->fog = true;
    object(MeshBuilder::quad(6, 6), white, {-4, 0, 10});
    object(MeshBuilder::quad(6, 6), white, {4, 0, 30});
    Image img = frame();
    Rgb nearSide = at(img, kCx - 41, kCy), farSide = at(img, kCx + 14, kCy);
    EXPECT_GT(nearSide.r, farSide.r + 80) << nearSide << " vs " << farSide;
    EXPECT_GT(farSide.b, 240);
    white->fog = false;  // a material can opt out (signs that must stay readable)
    img = frame();
    EXPECT_TRUE(near(at(img, kCx + 14, kCy), {255, 255, 255})) << at(img, kCx + 14, kCy);
}

TEST_F(Render, CamerasDrawIntoTheirViewportsInDepthOrder) {
    Camera* left = camera();
    left->rect = {0, 0, 0.5f, 1};
    left->backgroundColor = Color::red();
    Camera* right = camera();
    right->rect = {0.5f, 0, 0.5f, 1};
    right->backgroundColor = {0, 0, 1, 1};
    Camera* overlayCam = camera({0, 0, 0}, {0, 0, 0}, CameraClear::DepthOnly);
    overlayCam->depth = 5;
    object(MeshBuilder::box({0.5f, 0.5f, 0.5f}), unlit({0, 1, 0, 1}), {0, 0, 5});
    Image img = frame();
    EXPECT_TRUE(near(at(img, 10, kCy), {255, 0, 0}));
    EXPECT_TRUE(near(at(img, kWidth - 10, kCy), {0, 0, 255}));
    EXPECT_TRUE(near(at(img, kCx, kCy), {0, 255, 0}));
    EXPECT_EQ(platform.renderer().stats().cameras, 3);
}

TEST_F(Render, BrokenPicturesAndMeshesAreReportedAndDoNotStopTheFrame) {
    camera();
    Image broken(4, 4, 4);
    broken.pixels.resize(3);  // fields promise more than there is
    auto m = unlit(Color::red());
    m->mainTexture = Texture::fromImage(std::move(broken));
    auto mesh = MeshBuilder::quad(4, 4);
    mesh->indices.push_back(500);
    mesh->indices.push_back(1);
    mesh->indices.push_back(2);
    mesh->markChanged();
    object(mesh, m, {0, 0, 5});
    LogCapture log;
    Image img = frame();
    img = frame();
    EXPECT_TRUE(near(at(img, kCx, kCy), {255, 0, 0})) << "drawn white-textured, tinted red";
    EXPECT_EQ(log.count("texture has no usable pixels"), 1);
    EXPECT_EQ(log.count("indices past its vertices"), 1);
}

TEST_F(Render, ACaptureIsTakenOnlyWhenAskedFor) {
    camera()->backgroundColor = {0, 1, 0, 1};
    rt.step(0.02f);
    EXPECT_FALSE(platform.renderer().hasCapture());
    platform.renderer().requestCapture();
    rt.step(0.02f);
    ASSERT_TRUE(platform.renderer().hasCapture());
    Image shot = platform.renderer().takeCapture();
    EXPECT_EQ(shot.width, kWidth);
    EXPECT_TRUE(near(at(shot, kCx, kCy), {0, 255, 0}));
    EXPECT_FALSE(platform.renderer().hasCapture());
}

TEST(RenderContexts, PicturesAndMeshesFromAnEarlierContextAreUploadedAgain) {
    auto tex = Texture::fromImage(Image(1, 1, 4));
    tex->setImage([] {
        Image i(1, 1, 4);
        i.pixels = {0, 255, 0, 255};
        return i;
    }());
    auto mesh = MeshBuilder::quad(4, 4);
    auto mat = Material::create("green");
    mat->lit = false;
    mat->mainTexture = tex;
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        Runtime rt;
        Platform platform;
        ASSERT_TRUE(platform.open({PlatformMode::Offscreen, 64, 64, "", false, 0, false}));
        platform.attach(rt);
        GameObject::Create("cam")->AddComponent<Camera>()->clearFlags = CameraClear::SolidColor;
        GameObject* go = GameObject::Create("quad");
        go->transform().setPosition({0, 0, 4});
        go->AddComponent<MeshRenderer>(mesh, mat);
        rt.step(0.02f);
        Image img = platform.renderer().readFrame();
        const std::uint8_t* p = img.at(32, 32);
        EXPECT_LT(p[0], 10);
        EXPECT_GT(p[1], 245);
    }
}

TEST(HeadlessRenderer, KeepsDataDrawsNothingAndStillClearsThe2DLayer) {
    Runtime rt;
    Renderer renderer(false);
    rt.addModule(&renderer);
    EXPECT_FALSE(renderer.hasGL());
    GameObject::Create("cam")->AddComponent<Camera>();
    GameObject::Create("box")->AddComponent<MeshRenderer>(MeshBuilder::box(), Material::create());
    const Vec2 c[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    frameOverlay().addQuad(nullptr, c, c, Color::white());
    renderer.requestCapture();
    rt.step(0.02f);
    EXPECT_TRUE(frameOverlay().commands.empty());
    EXPECT_EQ(renderer.stats().drawCalls, 0);
    EXPECT_FALSE(renderer.hasCapture());
    EXPECT_TRUE(renderer.readFrame().empty());
    rt.removeModule(&renderer);
}
