// One scripted visit through the real garage and on into the city, as a
// player makes it: browse the ten cars, fail to buy one and buy another,
// select it, paint it by pointer on the 3D model (a stroke, undo, another
// stroke, a decal), save, press play, and drive that car, wearing that
// picture, in "FreeFlight". Painting is merged by reading the canvas back,
// so the visit draws off screen.
#include <fstream>
#include <iterator>

#include "engine/io/FileIO.h"
#include "engine/io/ImageCodec.h"
#include "engine/render/Camera.h"
#include "engine/render/Mesh.h"
#include "game/garage/PaintMenu.h"
#include "game/garage/TexturePainter.h"
#include "game/garage/TextureSpace.h"
#include "game/vehicle/CarInfoInGame.h"
#include "game/vehicle/MyPlayerManager.h"
#include "tests/content/garage/GarageSceneFixture.h"

namespace garage_test {
namespace {

float colourDistance(const eng::Color& a, const eng::Color& b) {
    return std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
}

// A place on the body: where the garage camera shows it, and where it lies in the paint.
constexpr float kStrokePixels = 6;

struct BodySpot {
    eng::Vec2 screen{0};
    eng::Vec2 uv{0};
};

class GarageToCity : public GarageScene {
protected:
    void SetUp() override {
        GarageScene::SetUp();
        ASSERT_TRUE(drawOffscreen(platform, rt)) << "no off-screen GL context";
    }
    void TearDown() override {
        GarageScene::TearDown();
        platform.detach();
    }

    // Points of the shown car's body mesh, projected by the
    // garage camera, that a ray from there really reaches first and no panel
    // covers: the pointer pressed at `screen` lands on the paint at `uv`.
    std::vector<BodySpot> visibleBodySpots(const TexturePainter& painter) {
        std::vector<BodySpot> spots;
        CarInfo* info = shown();
        const eng::Camera* cam = painter.sceneCamera.get();
        if (!info || !info->BodyRenderer || !info->BodyRenderer->mesh || !cam) return spots;
        const eng::Mesh& mesh = *info->BodyRenderer->mesh;
        const eng::Transform& body = info->BodyRenderer->gameObject()->transform();
        const float w = float(eng::Screen::width()), h = float(eng::Screen::height());
        // A few points inside every triangle: large panels have room for several.
        const eng::Vec2 weights[] = {{1.f / 3, 1.f / 3}, {0.6f, 0.2f}, {0.2f, 0.6f}, {0.2f, 0.2f}};
        for (std::size_t t = 0; t + 2 < mesh.indices.size(); t += 3)
            for (const eng::Vec2 k : weights) {
                const std::uint32_t a = mesh.indices[t], b = mesh.indices[t + 1], c = mesh.indices[t + 2];
                const float l = 1.f - k.x - k.y;
                const eng::Vec3 point = mesh.positions[a] * k.x + mesh.positions[b] * k.y + mesh.positions[c] * l;
                const eng::Vec2 uv = mesh.uvs[a] * k.x + mesh.uvs[b] * k.y + mesh.uvs[c] * l;
                const eng::Vec3 p = cam->worldToScreenPoint(body.TransformPoint(point));
                if (p.z <= 0 || p.x < 0.1f * w || p.x > 0.9f * w || p.y < 0.15f * h || p.y > 0.85f * h) continue;
                if (ui.isPointerOverUi(p.x, h - p.y)) continue;  // the workshop's panels cover part of the car
                eng::Vec3 canvas;
                if (!painter.HitTestScreenPoint({p.x, p.y}, canvas)) continue;
                const eng::Vec2 hit = texspace::uvOfCanvasPoint(canvas, 0.5f);
                if (glm::length(hit - uv) > 0.005f) continue;  // something else is in front
                // Room for a short stroke: the paint goes on a few pixels each way.
                auto onPaintNearby = [&](eng::Vec2 step) {
                    eng::Vec3 next;
                    return painter.HitTestScreenPoint(eng::Vec2(p.x, p.y) + step, next) &&
                           glm::length(texspace::uvOfCanvasPoint(next, 0.5f) - uv) < 0.05f && !ui.isPointerOverUi(p.x + step.x, h - p.y - step.y);
                };
                if (!onPaintNearby({kStrokePixels, 0}) || !onPaintNearby({0, kStrokePixels})) continue;
                spots.push_back({{p.x, p.y}, uv});
            }
        return spots;
    }
    // Three spots far apart in the paint (a dab or a decal at one never
    // reaches another): the stroke that is painted comes first, away from the
    // picture's middle row and edges, so a picture stored upside down would show.
    static std::vector<BodySpot> threeApart(const std::vector<BodySpot>& all, float distance) {
        std::vector<BodySpot> chosen;
        for (const BodySpot& s : all)
            if (std::abs(s.uv.y - 0.5f) > 0.15f && s.uv.y > 0.05f && s.uv.y < 0.95f) {
                chosen.push_back(s);
                break;
            }
        if (chosen.empty()) return chosen;
        for (const BodySpot& s : all) {
            bool far = true;
            for (const BodySpot& c : chosen) far &= std::max(std::abs(s.uv.x - c.uv.x), std::abs(s.uv.y - c.uv.y)) > distance;
            if (far) chosen.push_back(s);
            if (chosen.size() == 3) break;
        }
        return chosen;
    }

    // The finger goes down at `from`, slides to `to` over `frames` frames and lifts there.
    void slide(eng::Vec2 from, eng::Vec2 to, int frames) {
        inject.pressMouseButton(0, from);
        run(1);
        for (int i = 1; i < frames; ++i) {
            inject.moveMouse(from + (to - from) * (float(i) / float(frames - 1)));
            run(1);
        }
        inject.releaseMouseButton(0, to);
        run(1);
    }
    // A press on the colour wheel at `offset` (in wheel radii, y up) from its centre; half way out the hues are pure.
    eng::Color pickOnWheel(eng::Vec2 offset) {
        eng::GameObject* wheel = eng::GameObject::Find("Wheel");
        EXPECT_NE(wheel, nullptr);
        const eng::Rect r = wheel->GetComponent<eng::ui::RectTransform>()->screenRect();  // top-left origin
        const float radius = r.width * 0.5f;
        const eng::Vec2 at{r.x + radius + offset.x * radius, r.y + radius - offset.y * radius};
        ui.pointerEvent({0, at.x, at.y, eng::PointerPhase::Began});
        run(1);
        ui.pointerEvent({0, at.x, at.y, eng::PointerPhase::Ended});
        run(1);
        return painter->brushColor;
    }
    // Runs frames until `done`, at most `limit` seconds of game time.
    template <class F>
    bool until(F done, float limit) {
        for (float t = 0; t < limit; t += 1.f / 60) {
            if (done()) return true;
            run(1);
        }
        return done();
    }

    eng::Platform platform;
    TexturePainter* painter = nullptr;
};

TEST_F(GarageToCity, APaintedBoughtCarIsTheOneDrivenInTheCityWearingItsPicture) {
    // Enough for car 3 (1 500), not for car 4 (2 500).
    profile::Set(profile::coins, 2000);
    profile::Flush();
    visit();

    // Browse all ten; the free first car stays selected throughout.
    for (int n = 2; n <= CamGarage::kCarCount; ++n) {
        tap("BtNext");
        ASSERT_EQ(shown()->ID, "Car" + std::to_string(n));
    }
    EXPECT_EQ(Config::CAR, 1);

    // Too few coins for car 4: nothing changes, on screen or on disk.
    browseTo(4);
    ASSERT_TRUE(visible("BtUnlock"));
    tap("BtUnlock");
    EXPECT_EQ(toast(), "您没有足够的金币");
    EXPECT_EQ(Config::COINS, 2000);
    EXPECT_EQ(text("Coins"), "2 000");
    EXPECT_EQ(savedInt("coins"), 2000);
    EXPECT_EQ(savedInt("iap-Car4"), 0);
    EXPECT_EQ(savedInt("car"), 1);
    EXPECT_TRUE(visible("BtUnlock"));

    // Car 3 can be bought: the coins drop, it is owned and selected.
    browseTo(3);
    tap("BtUnlock");
    EXPECT_EQ(toast(), "汽车未上锁 !");
    EXPECT_EQ(Config::COINS, 500);
    EXPECT_EQ(text("Coins"), "500");
    EXPECT_EQ(savedInt("coins"), 500);
    EXPECT_EQ(savedInt("iap-Car3"), 1);
    EXPECT_EQ(savedInt("car"), 3);
    // Looking at the unaffordable car again does not unselect it; coming back selects it again.
    browseTo(4);
    EXPECT_EQ(Config::CAR, 3);
    browseTo(3);
    ASSERT_TRUE(visible("BtPlay"));
    EXPECT_EQ(savedInt("car"), 3);
    const eng::Image factory = shown()->MainTexture->mainTexture->image();

    // The paint workshop on car 3.
    tap("BtViewPaint", 1.2f);
    ASSERT_EQ(garage().StepView, 4);
    painter = eng::GameObject::Find("Painter")->GetComponent<TexturePainter>();
    const std::vector<BodySpot> spots = threeApart(visibleBodySpots(*painter), 0.22f);
    ASSERT_EQ(spots.size(), 3u) << "the paint view shows too little of the body";
    const BodySpot& painted = spots[0];
    const BodySpot& undone = spots[1];
    const BodySpot& decalSpot = spots[2];

    // A first stroke, then undo: the whole stroke goes.
    const eng::Color first = pickOnWheel({0.5f, 0});
    slide(undone.screen, undone.screen + eng::Vec2(kStrokePixels, 0), 6);
    ASSERT_EQ(painter->allBrushes.size(), 6u);
    tap("BtUndo");
    EXPECT_TRUE(painter->allBrushes.empty());

    // A second stroke in another colour, somewhere else.
    const eng::Color second = pickOnWheel({-0.5f, 0});
    ASSERT_GT(colourDistance(first, second), 0.3f) << first.r << " " << first.g << " " << first.b << " / " << second.r << " " << second.g << " " << second.b;
    ASSERT_GT(colourDistance(second, texspace::colorAt(factory, painted.uv)), 0.3f) << "pick a colour the factory paint lacks";
    slide(painted.screen, painted.screen + eng::Vec2(0, kStrokePixels), 5);
    ASSERT_EQ(painter->allBrushes.size(), 5u);

    // A decal, placed where the finger lifts.
    tap("BtToolNext");
    run(2);
    ASSERT_EQ(painter->mode, Painter_BrushMode::DECAL);
    slide(decalSpot.screen, decalSpot.screen, 3);
    ASSERT_EQ(painter->allBrushes.size(), 1u);
    ASSERT_TRUE(painter->allBrushes.back().isDecal);

    tap("BtSave", 1.2f);
    ASSERT_EQ(garage().StepView, 0);
    auto bytes = eng::readFile(dir.path / "Car3.jpg");
    ASSERT_TRUE(bytes);
    const eng::ImageResult saved = eng::decodeJpeg(*bytes);
    ASSERT_TRUE(saved.ok());
    ASSERT_EQ(saved.image.width, 1024);
    EXPECT_TRUE(nearColour(texspace::colorAt(saved.image, painted.uv), second, 0.15f));
    // The undone stroke left nothing: the factory paint is still there.
    EXPECT_TRUE(nearColour(texspace::colorAt(saved.image, undone.uv), texspace::colorAt(factory, undone.uv), 0.1f));
    EXPECT_FALSE(nearColour(texspace::colorAt(saved.image, undone.uv), first, 0.15f));
    // The decal changed the paint around where it went down.
    float decalChange = 0;
    for (float dy = -0.04f; dy <= 0.04f; dy += 0.01f)
        for (float dx = -0.04f; dx <= 0.04f; dx += 0.01f) {
            const eng::Vec2 at = decalSpot.uv + eng::Vec2(dx, dy);
            decalChange = std::max(decalChange, colourDistance(texspace::colorAt(saved.image, at), texspace::colorAt(factory, at)));
        }
    EXPECT_GT(decalChange, 0.3f);

    // Play: the menu starts building the city at once and offers Go when it is ready.
    tap("BtPlay", 0.1f);
    ASSERT_TRUE(until([this] { return visible("BtGo"); }, 30.f)) << "in " << rt.activeSceneName();
    tap("BtGo", 0.1f);
    ASSERT_TRUE(until([this] { return rt.activeSceneName() == "FreeFlight" && Config::MyPlayer; }, 10.f))
        << "still in " << rt.activeSceneName();
    run(3);  // the car dresses itself on its first frame
    EXPECT_EQ(Config::CAR, 3);
    eng::GameObject* player = Config::MyPlayer->gameObject();
    auto* info = player->GetComponentInChildren<CarInfoInGame>();
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->ID, "Car3");
    ASSERT_TRUE(info->BodyRenderer);
    const auto body = info->BodyRenderer->sharedMaterials()[std::size_t(info->matIndex)]->mainTexture;
    ASSERT_TRUE(body);
    // The body's texture pixels (its CPU-side picture, what the renderer uploads) are the saved picture.
    const eng::Image& wearing = body->image();
    ASSERT_EQ(wearing.width, saved.image.width);
    ASSERT_EQ(wearing.height, saved.image.height);
    ASSERT_EQ(wearing.channels, 3);
    EXPECT_TRUE(wearing.pixels == saved.image.pixels);
    EXPECT_TRUE(nearColour(texspace::colorAt(wearing, painted.uv), second, 0.15f));
}

}  // namespace
}  // namespace garage_test
