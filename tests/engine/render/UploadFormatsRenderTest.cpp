// Off-screen checks of the compact upload formats: 16-bit indices where a
// mesh allows them, normals packed in 10 bits a component, pictures drawn by
// code that let their pixels go, and 16-bit depth in a render target.
#include "tests/engine/render/OffscreenFixture.h"

#include "engine/render/Light.h"
#include "engine/render/RenderTexture.h"

using namespace eng;
using namespace eng::test;

namespace {
class UploadFormats : public OffscreenFrame {};
constexpr int kCx = UploadFormats::kWidth / 2, kCy = UploadFormats::kHeight / 2;

// A 2 x 2 quad facing the camera (which looks along +z) whose vertices come
// after `padding` unused ones, so its indices are the mesh's highest.
std::shared_ptr<Mesh> quadAfter(std::size_t padding, const Vec3& normal = {0, 0, -1}) {
    auto m = Mesh::create();
    m->positions.assign(padding, Vec3(50, 50, 50));
    const Vec3 corners[4] = {{-1, -1, 0}, {1, -1, 0}, {1, 1, 0}, {-1, 1, 0}};
    for (const Vec3& c : corners) m->positions.push_back(c);
    m->normals.assign(m->positions.size(), normal);
    const auto b = std::uint32_t(padding);
    m->indices = {b, b + 2, b + 1, b, b + 3, b + 2, b, b + 1, b + 2, b, b + 2, b + 3};  // both windings: seen from either side
    m->markChanged();
    return m;
}

int brightness(const Rgb& c) { return c.r + c.g + c.b; }
}  // namespace

TEST_F(UploadFormats, IndicesAreNarrowOnlyWhileEveryVertexFitsAndDrawEitherWay) {
    camera();
    const struct { std::size_t padding; int indexBytes; } cases[] = {{0, 2}, {65532, 2}, {65533, 4}, {100000, 4}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.padding);
        auto mesh = quadAfter(c.padding);
        MeshRenderer* r = object(mesh, unlit(Color::red()), {0, 0, 6});
        EXPECT_TRUE(near(at(frame(), kCx, kCy), {255, 0, 0}));
        EXPECT_EQ(mesh->gpuIndexBytes, c.indexBytes);
        Destroy(r->gameObject());
        rt.step(0.02f);
    }
}

TEST_F(UploadFormats, APackedNormalLightsAsTheSameNormalTurnedByTheTransform) {
    camera();
    GameObject* sun = GameObject::Create("Sun");
    sun->transform().setEulerAngles({20, 35, 0});
    sun->AddComponent<Light>()->intensity = 1.f;
    RenderSettings::current().ambientLight = {0.1f, 0.1f, 0.1f, 1};
    RenderSettings::current().ambientGround = {0.1f, 0.1f, 0.1f, 1};
    auto lit = Material::create("lit");
    lit->fog = false;
    lit->specular = 0;
    lit->color = Color::white();
    // Lighting here depends on the normal only: a quad whose stored normal is
    // tilted must shade as an untilted quad turned so its normal points the same way.
    const Vec3 eulers[] = {{0, 0, 0}, {30, 0, 0}, {0, -40, 0}, {25, 30, 0}, {-35, 20, 0}};
    for (const Vec3& e : eulers) {
        SCOPED_TRACE(e.x * 1000 + e.y);
        const Vec3 turned = Quat(glm::radians(e)) * Vec3(0, 0, -1);
        MeshRenderer* stored = object(quadAfter(0, turned), lit, {0, 0, 6});
        const Rgb a = at(frame(), kCx, kCy);
        Destroy(stored->gameObject());
        MeshRenderer* rotated = object(quadAfter(0), lit, {0, 0, 6});
        rotated->transform().setEulerAngles(e);
        const Rgb b = at(frame(), kCx, kCy);
        Destroy(rotated->gameObject());
        rt.step(0.02f);
        EXPECT_TRUE(near(a, b, 3)) << a << " against " << b;
    }
    // And the light really depends on it: facing the sun or not differs.
    MeshRenderer* towards = object(quadAfter(0, -sun->transform().forward()), lit, {0, 0, 6});
    const Rgb bright = at(frame(), kCx, kCy);
    Destroy(towards->gameObject());
    object(quadAfter(0, sun->transform().forward()), lit, {0, 0, 6});
    EXPECT_GT(brightness(bright), brightness(at(frame(), kCx, kCy)) + 150);
}

TEST_F(UploadFormats, ADrawnPictureLetsItsPixelsGoAndDrawsThemAgainWhenRead) {
    camera();
    int draws = 0;
    auto tex = Texture::drawn(
        [&draws] {
            ++draws;
            Image img(2, 1, 4);
            img.pixels = {255, 0, 0, 255, 0, 0, 255, 255};
            return img;
        },
        {TextureFilter::Nearest, TextureWrap::Clamp, false});
    auto m = unlit(Color::white());
    m->mainTexture = tex;
    object(MeshBuilder::quad(4, 4), m, {0, 0, 6});
    const Image shown = frame();
    EXPECT_TRUE(near(at(shown, kCx - 20, kCy), {255, 0, 0}));
    EXPECT_TRUE(near(at(shown, kCx + 20, kCy), {0, 0, 255}));
    EXPECT_TRUE(tex->pixelsReleased());
    EXPECT_EQ(draws, 1);
    // A reader gets the picture back, drawn again.
    ASSERT_EQ(tex->image().pixels.size(), 8u);
    EXPECT_EQ(tex->image().pixels[6], 255);
    EXPECT_EQ(draws, 2);
    // An edited picture is no longer what the drawing gives: it stays whole after the next upload.
    Image green(1, 1, 4);
    green.pixels = {0, 255, 0, 255};
    tex->update(green, 1, 0);
    EXPECT_TRUE(near(at(frame(), kCx + 20, kCy), {0, 255, 0}));
    EXPECT_FALSE(tex->pixelsReleased());
    EXPECT_EQ(tex->image().pixels[5], 255);
    EXPECT_EQ(draws, 2);
}

TEST_F(UploadFormats, ASixteenBitColourPictureDrawsItsColoursToTheirNearestShade) {
    camera();
    const Rgb colours[] = {{255, 0, 0}, {0, 0, 255}, {100, 150, 200}, {255, 255, 255}};
    for (const Rgb& c : colours) {
        SCOPED_TRACE(c.r * 1000000 + c.g * 1000 + c.b);
        Image img(1, 1, 4);
        img.pixels = {std::uint8_t(c.r), std::uint8_t(c.g), std::uint8_t(c.b), 255};
        auto m = unlit(Color::white());
        m->mainTexture = Texture::fromImage(std::move(img), {TextureFilter::Nearest, TextureWrap::Clamp, false, true});
        MeshRenderer* r = object(MeshBuilder::quad(4, 4), m, {0, 0, 6});
        EXPECT_TRUE(near(at(frame(), kCx, kCy), c, 8)) << at(frame(), kCx, kCy);  // 5 bits of red and blue: steps of 8
        Destroy(r->gameObject());
        rt.step(0.02f);
    }
}

TEST_F(UploadFormats, SixteenBitDepthInARenderTargetStillHidesWhatIsBehind) {
    for (bool nearFirst : {true, false}) {
        SCOPED_TRACE(nearFirst);
        auto target = RenderTexture::create(64, 48, DepthBits::Bits16);
        Camera* painter = camera();
        painter->targetTexture = target;
        painter->nearClipPlane = 0.5f;
        painter->farClipPlane = 60;
        // A few centimetres apart at 14 m, as the menu's turntable set is.
        const Vec3 front{0, 0, 14}, back{0, 0, 14.05f};
        MeshRenderer* a = object(MeshBuilder::quad(40, 40), unlit(Color::red()), nearFirst ? front : back);
        MeshRenderer* b = object(MeshBuilder::quad(40, 40), unlit({0, 0, 1, 1}), nearFirst ? back : front);
        frame();
        const Image picture = target->readPixels();
        ASSERT_EQ(picture.width, 64);
        EXPECT_TRUE(near(at(picture, 32, 24), nearFirst ? Rgb{255, 0, 0} : Rgb{0, 0, 255})) << at(picture, 32, 24);
        Destroy(a->gameObject());
        Destroy(b->gameObject());
        Destroy(painter->gameObject());
        rt.step(0.02f);
    }
}
