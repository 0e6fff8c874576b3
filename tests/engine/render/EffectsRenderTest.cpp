// Off-screen checks of the camera-facing effects, reflections and the orthographic view.
#include "tests/engine/render/OffscreenFixture.h"

#include "engine/render/Billboard.h"
#include "engine/render/BlobShadow.h"
#include "engine/render/LensFlare.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/RenderTexture.h"
#include "engine/core/Log.h"

using namespace eng;
using namespace eng::test;

namespace {
class Effects : public OffscreenFrame {};
constexpr int kCx = Effects::kWidth / 2, kCy = Effects::kHeight / 2;

int brightness(const Rgb& c) { return c.r + c.g + c.b; }
}  // namespace

TEST_F(Effects, BillboardsFaceTheCameraFromAnyDirection) {
    for (float yaw : {0.f, 90.f, 200.f}) {
        SCOPED_TRACE(yaw);
        GameObject* go = GameObject::Create("sign");
        auto* b = go->AddComponent<Billboard>();
        b->texture = Texture::fromImage([] {
            Image i(1, 1, 4);
            i.pixels = {255, 0, 0, 255};
            return i;
        }());
        b->size = {2, 2};
        go->transform().setEulerAngles({0, yaw, 0});  // the object's own turn does not matter
        Camera* cam = camera({0, 0, 0}, {0, yaw, 0});
        go->transform().setPosition(cam->transform().forward() * 5.f);
        Image img = frame();
        EXPECT_TRUE(near(at(img, kCx, kCy), {255, 0, 0})) << at(img, kCx, kCy);
        Destroy(go);
        Destroy(cam->gameObject());
        rt.step(0.02f);
    }
}

TEST_F(Effects, FixedSpritesShowOnlyTheirFrontEdgeOnWhenTurned) {
    camera();
    GameObject* go = GameObject::Create("sprite");
    go->transform().setPosition({0, 0, 5});
    auto* b = go->AddComponent<Billboard>();
    b->facing = BillboardFacing::Fixed;
    b->color = {0, 1, 0, 1};
    b->texture = Texture::fromImage([] {
        Image i(1, 1, 4);
        i.pixels = {255, 255, 255, 255};
        return i;
    }());
    b->size = {3, 3};
    EXPECT_TRUE(near(at(frame(), kCx + 20, kCy), {0, 255, 0}));
    go->transform().setEulerAngles({0, 90, 0});  // edge on: nothing left to see off-centre
    EXPECT_TRUE(near(at(frame(), kCx + 20, kCy), {0, 0, 0}));
}

TEST_F(Effects, RedParticlesShowWhereTheyAre) {
    camera();
    GameObject* go = GameObject::Create("sparks");
    go->transform().setPosition({1.5f, 0, 6});
    auto* ps = go->AddComponent<ParticleSystem>();
    ps->emitting = false;
    ps->startSpeed = 0;
    ps->startSize = 1.5f;
    ps->startColor = Color::red();
    ps->renderMode = RenderMode::Transparent;
    ps->fadeOut = false;
    ps->Emit(5);
    Image img = frame();
    Rgb spot = at(img, kCx + 20, kCy), away = at(img, kCx - 30, kCy);
    EXPECT_GT(spot.r, 150) << spot;
    EXPECT_LT(spot.g, 40);
    EXPECT_TRUE(near(away, {0, 0, 0}));
}

TEST_F(Effects, AFlareBrightensTheScreenMoreTheBrighterItIs) {
    camera();
    GameObject* go = GameObject::Create("lamp");
    go->transform().setPosition({0, 0, 20});
    auto* flare = go->AddComponent<LensFlare>();
    flare->color = Color::white();
    int previous = -1;
    for (float b : {0.f, 0.4f, 1.f}) {
        flare->brightness = b;
        int sum = brightness(at(frame(), kCx, kCy)) + brightness(at(frame(), kCx + 10, kCy + 6));
        EXPECT_GT(sum, previous) << b;
        previous = sum;
    }
    EXPECT_GT(previous, 500);
    go->transform().setPosition({0, 0, -20});  // behind the camera: no flare
    EXPECT_TRUE(near(at(frame(), kCx, kCy), {0, 0, 0}));
}

TEST_F(Effects, AFlareWithoutGhostsLeavesNoRingsAcrossTheScreen) {
    camera();
    GameObject* go = GameObject::Create("lamp");
    go->transform().setPosition({10, 7.5f, 20});  // up and to the right: its ghosts cross the centre
    auto* flare = go->AddComponent<LensFlare>();
    flare->color = Color::white();
    auto centreLight = [&] {
        const auto img = frame();
        int sum = 0;
        for (int y = kCy - 18; y <= kCy + 18; ++y)
            for (int x = kCx - 24; x <= kCx + 24; ++x) sum += brightness(at(img, x, y));
        return sum;
    };
    EXPECT_GT(centreLight(), 300) << "a sun's ghosts cross the middle of the screen";
    flare->ghosts = false;
    EXPECT_EQ(centreLight(), 0) << "a lamp's glow stays where the lamp is";
}

TEST_F(Effects, ABlobShadowDarkensTheGroundUnderItsObject) {
    camera({0, 6, -6}, {45, 0, 0});
    object(MeshBuilder::plane(40, 40), unlit(Color::white()), {0, 0, 0});
    GameObject* car = GameObject::Create("car");
    car->transform().setPosition({0, 0.5f, 0});
    car->AddComponent<BlobShadow>()->size = {3, 3};
    Image img = frame();
    Rgb under = at(img, kCx, kCy), beside = at(img, 10, kCy);
    EXPECT_LT(under.r, beside.r - 60) << under << " vs " << beside;
    car->transform().setPosition({0, 10, 0});  // too high to cast one
    img = frame();
    EXPECT_TRUE(near(at(img, kCx, kCy), beside));
}

TEST_F(Effects, ReflectionCubesShowOnShinySurfaces) {
    camera();
    auto shiny = Material::create("shiny");
    shiny->color = Color::black();
    shiny->specular = 0;
    shiny->reflectivity = 1.f;
    shiny->setCubeMap("_Cube", CubeMap::gradient(8, {0, 1, 0, 1}, {0, 1, 0, 1}, {0, 1, 0, 1}));
    RenderSettings::current().ambientLight = Color::white();
    RenderSettings::current().ambientGround = Color::white();
    object(MeshBuilder::sphere(2, 24, 16), shiny, {0, 0, 6});
    Rgb rim = at(frame(), kCx + 36, kCy);  // grazing angle: mostly reflection
    EXPECT_GT(rim.g, rim.r + 60) << rim;
    shiny->reflection.reset();
    rim = at(frame(), kCx + 36, kCy);
    EXPECT_LT(rim.g, 40) << "black paint without a reflection";
}

TEST_F(Effects, OrthographicCamerasKeepSizesAtAnyDistance) {
    Camera* cam = camera();
    cam->orthographic = true;
    cam->orthographicSize = 5;  // the view is 10 m tall
    cam->farClipPlane = 200;
    object(MeshBuilder::quad(5, 5), unlit(Color::red()), {-5, 0, 10});
    object(MeshBuilder::quad(5, 5), unlit({0, 0, 1, 1}), {5, 0, 150});
    Image img = frame();
    // Each quad is half the view tall whatever its distance: 60 of 120 rows.
    auto rowsOf = [&](int x, auto test) {
        int n = 0;
        for (int y = 0; y < kHeight; ++y) n += test(at(img, x, y));
        return n;
    };
    int red = rowsOf(kCx - 40, [](Rgb c) { return c.r > 200; });
    int blue = rowsOf(kCx + 40, [](Rgb c) { return c.b > 200; });
    EXPECT_NEAR(red, 60, 2);
    EXPECT_NEAR(blue, 60, 2);
}

TEST_F(Effects, RenderTexturesKeepTheTopRowFirstAndShowUprightOnAQuad) {
    auto target = RenderTexture::create(64, 64);
    Camera* painter = camera({0, 0, -100});
    painter->orthographic = true;
    painter->orthographicSize = 1;
    painter->targetTexture = target;
    painter->cullingMask = 1u << 9;  // only the canvas layer
    object(MeshBuilder::quad(2, 1), unlit(Color::red()), {0, 0.5f, -90}, 9);          // top half red
    object(MeshBuilder::quad(2, 1), unlit({0, 0, 1, 1}), {0, -0.5f, -90}, 9);         // bottom half blue
    object(MeshBuilder::quad(1, 1), unlit({0, 1, 0, 1}), {0.5f, 0.5f, -91}, 9);        // top right corner green

    Camera* screen = camera();
    screen->cullingMask = 1u << 0;
    auto shown = unlit(Color::white());
    shown->mainTexture = target->texture();
    object(MeshBuilder::quad(4, 4), shown, {0, 0, 4});
    Image img = frame();

    Image pic = target->readPixels();
    ASSERT_EQ(pic.width, 64);
    auto px = [&](int x, int y) { return Rgb{pic.at(x, y)[0], pic.at(x, y)[1], pic.at(x, y)[2]}; };
    EXPECT_TRUE(near(px(8, 8), {255, 0, 0})) << px(8, 8);
    EXPECT_TRUE(near(px(56, 8), {0, 255, 0})) << px(56, 8);
    EXPECT_TRUE(near(px(32, 56), {0, 0, 255})) << px(32, 56);
    // The screen camera drew after the target one, so the quad already shows this frame's picture, upright.
    EXPECT_TRUE(near(at(img, kCx - 15, kCy - 15), {255, 0, 0})) << at(img, kCx - 15, kCy - 15);
    EXPECT_TRUE(near(at(img, kCx + 15, kCy - 15), {0, 255, 0})) << at(img, kCx + 15, kCy - 15);
    EXPECT_TRUE(near(at(img, kCx, kCy + 15), {0, 0, 255})) << at(img, kCx, kCy + 15);
}

TEST(RenderTextures, ReadingBackWithoutGlGivesNothingAndSaysSo) {
    Runtime rt;
    Renderer headless(false);
    auto target = RenderTexture::create(8, 8);
    LogCapture log;
    EXPECT_TRUE(target->readPixels().empty());
    EXPECT_EQ(log.count("cannot be read back"), 1);
    EXPECT_EQ(RenderTexture::create(100000, -5)->width(), 4096);
    EXPECT_EQ(RenderTexture::create(100000, -5)->height(), 1);
}

TEST_F(Effects, LowQualityAndVertexLitCamerasDropReflections) {
    Camera* cam = camera();
    auto shiny = Material::create("shiny");
    shiny->color = Color::black();
    shiny->reflectivity = 1.f;
    shiny->setCubeMap("_Cube", CubeMap::gradient(8, {0, 1, 0, 1}, {0, 1, 0, 1}, {0, 1, 0, 1}));
    RenderSettings::current().ambientLight = Color::white();
    object(MeshBuilder::sphere(2, 24, 16), shiny, {0, 0, 6});
    auto rim = [&] { return at(frame(), kCx + 36, kCy).g; };
    int full = rim();
    cam->vertexLit = true;
    EXPECT_LT(rim(), full - 60);
    cam->vertexLit = false;
    LogCapture log;
    QualitySettings::setQualityLevel(0);
    EXPECT_LT(rim(), full - 60);
    QualitySettings::setQualityLevel(99);
    EXPECT_EQ(QualitySettings::name(), "Fantastic");
    EXPECT_EQ(log.count("out of 0..5"), 1);
    EXPECT_NEAR(rim(), full, 3);
    QualitySettings::setQualityLevel(3);
}

TEST_F(Effects, ABlockedFlareFadesOutAndReturnsWhenClear) {
    camera();
    GameObject* go = GameObject::Create("lamp");
    go->transform().setPosition({0, 0, 20});
    auto* flare = go->AddComponent<LensFlare>();
    flare->color = Color::white();
    flare->fadeSeconds = 0.1f;
    bool wall = true;
    LensFlare::occlusionTest = [&](const Vec3& eye, const Vec3& at, const LensFlare& which) {
        EXPECT_EQ(&which, flare);
        EXPECT_NEAR(at.z, 20.f, 1e-4f);
        EXPECT_NEAR(eye.z, 0.f, 1e-4f);
        return wall;
    };
    rt.runFrames(10, 0.02f);  // 0.2 s behind the wall: gone
    EXPECT_EQ(flare->visibility, 0.f);
    EXPECT_TRUE(near(at(frame(), kCx, kCy), {0, 0, 0}));
    wall = false;
    rt.runFrames(2, 0.02f);  // part way back
    EXPECT_GT(flare->visibility, 0.f);
    EXPECT_LT(flare->visibility, 1.f);
    rt.runFrames(10, 0.02f);
    EXPECT_EQ(flare->visibility, 1.f);
    EXPECT_GT(brightness(at(frame(), kCx, kCy)), 500);
    LensFlare::occlusionTest = nullptr;
}
