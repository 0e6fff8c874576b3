// The paint workshop on the shown car, through the real scene: strokes,
// undo, merges, saving the painted-texture file, and the colour wheel and
// decal list. Merges read the canvas back, so those cases draw off screen.
#include <fstream>
#include <iterator>
#include <optional>

#include "engine/io/FileIO.h"
#include "engine/io/ImageCodec.h"
#include "engine/platform/Platform.h"
#include "game/garage/ColorPicker.h"
#include "game/garage/PaintMenu.h"
#include "game/garage/PaintedTextureFile.h"
#include "game/garage/TexturePainter.h"
#include "game/garage/TextureSpace.h"
#include "tests/content/garage/GarageSceneFixture.h"

namespace garage_test {
namespace {

std::vector<std::uint8_t> bytesOf(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

eng::Color pixel(const eng::Image& img, eng::Vec2 uv) { return texspace::colorAt(img, uv); }

class Workshop : public GarageScene {
protected:
    void enter() {
        visit();
        tap("BtViewPaint", 1.2f);
        ASSERT_EQ(garage().StepView, 4);
        eng::GameObject* rig = eng::GameObject::Find("Painter");
        ASSERT_NE(rig, nullptr);
        painter = rig->GetComponent<TexturePainter>();
        menu = eng::GameObject::Find("PAINT")->GetComponent<PaintMenu>();
        ASSERT_TRUE(findPaint());
    }
    // A screen point over the body paint away from the middle of the picture,
    // so a picture flipped top to bottom would show elsewhere.
    bool findPaint() {
        for (float y = 0.2f; y < 0.8f; y += 0.02f)
            for (float x = 0.3f; x < 0.7f; x += 0.02f) {
                const eng::Vec2 p{x * float(eng::Screen::width()), y * float(eng::Screen::height())};
                eng::Vec3 canvas;
                if (!painter->HitTestScreenPoint(p, canvas)) continue;
                const eng::Vec2 uv = texspace::uvOfCanvasPoint(canvas, 0.5f);
                if (std::abs(uv.y - 0.5f) > 0.15f && uv.y < 0.9f) {
                    onPaint = p;
                    paintUv = uv;
                    return true;
                }
            }
        return false;
    }
    // Holds the pointer on the car for `frames` frames: one dab each.
    void stroke(int frames, eng::Vec2 at) {
        inject.pressMouseButton(0, at);
        run(1);
        for (int i = 1; i < frames; ++i) {
            inject.moveMouse(at);
            run(1);
        }
        inject.releaseMouseButton(0, at);
        run(1);
    }
    void stroke(int frames) { stroke(frames, onPaint); }
    std::shared_ptr<eng::Texture> backing() const { return painter->baseMaterial->mainTexture; }

    TexturePainter* painter = nullptr;
    PaintMenu* menu = nullptr;
    eng::Vec2 onPaint{0};
    eng::Vec2 paintUv{0};
};

// --- without a canvas to read back (headless) --------------------------------------------------------

TEST_F(Workshop, StrokesAndUndoRemoveWholeStrokes) {
    enter();
    stroke(5);
    ASSERT_EQ(painter->allBrushes.size(), 5u);
    EXPECT_EQ(painter->brushCounter, 5);
    stroke(7);
    ASSERT_EQ(painter->allBrushes.size(), 12u);
    tap("BtUndo");
    EXPECT_EQ(painter->allBrushes.size(), 5u);
    EXPECT_EQ(painter->brushCounter, 5);
    tap("BtUndo");
    EXPECT_TRUE(painter->allBrushes.empty());
    EXPECT_EQ(painter->brushCounter, 0);
    tap("BtUndo");  // nothing left: nothing happens
    EXPECT_TRUE(painter->allBrushes.empty());
}

TEST_F(Workshop, SavingWithoutACanvasKeepsThePaintAndTheFile) {
    eng::Image old(32, 32, 3);
    for (auto& p : old.pixels) p = 90;
    const std::vector<std::uint8_t> before = eng::encodeJpeg(old, 75);
    ASSERT_TRUE(eng::writeFileAtomic(dir.path / "Car1.jpg", before));
    enter();
    stroke(3);
    ASSERT_EQ(painter->allBrushes.size(), 3u);
    tap("BtSave");
    // Nothing could be read back: the player is told, the strokes stay, the old picture stays.
    EXPECT_EQ(toast(), "保存失败");
    EXPECT_EQ(garage().StepView, 4);
    EXPECT_EQ(painter->allBrushes.size(), 3u);
    EXPECT_EQ(bytesOf(dir.path / "Car1.jpg"), before);
}

TEST_F(Workshop, LeavingMidStrokeDoesNotPaintOnTheNextVisit) {
    enter();
    inject.pressMouseButton(0, onPaint);
    run(3);
    ASSERT_TRUE(painter->isPainting);
    // Leave with the finger still down, come back without lifting it.
    inject.pressKey(eng::Key::Escape);
    run(1);
    inject.releaseKey(eng::Key::Escape);
    seconds(1.f);
    ASSERT_EQ(garage().StepView, 0);
    tap("BtViewPaint", 1.2f);
    ASSERT_EQ(garage().StepView, 4);
    EXPECT_FALSE(painter->isPainting);
    EXPECT_TRUE(painter->allBrushes.empty());
    run(10);
    EXPECT_TRUE(painter->allBrushes.empty());
    inject.releaseMouseButton(0, onPaint);
}

TEST_F(Workshop, ADecalGoesDownWhereTheFingerLiftsAndTheSlidersAdjustIt) {
    enter();
    tap("BtToolNext");
    run(2);
    ASSERT_EQ(painter->mode, Painter_BrushMode::DECAL);
    stroke(4);
    ASSERT_EQ(painter->allBrushes.size(), 1u);
    const SaveBrushAndNb& decal = painter->allBrushes.back();
    EXPECT_TRUE(decal.isDecal);
    ASSERT_TRUE(decal.tBrush);
    const eng::Vec2 at = texspace::uvOfCanvasPoint(decal.tBrush->transform().localPosition(), 0.5f);
    EXPECT_NEAR(at.x, paintUv.x, 1e-3f);
    EXPECT_NEAR(at.y, paintUv.y, 1e-3f);
    // The sliders turn and size the decal just placed (the painter scales the size by 0.1).
    menu->DecalRotation->setValue(90);
    EXPECT_NEAR(eng::deltaAngle(0, decal.tBrush->transform().localEulerAngles().z), -90.f, 0.01f);
    menu->DecalSize->setValue(0.5f);
    EXPECT_NEAR(decal.tBrush->transform().localScale().x, 0.05f, 1e-6f);
}

TEST_F(Workshop, DecalIdsOutsideTheListAreIgnored) {
    enter();
    tap("BtToolNext");  // the decal tool selects decal 0 a frame later
    run(2);
    const eng::Vec2 framed = menu->SelectSprite->anchoredPosition;
    const auto chosen = painter->cursorDecal;
    ASSERT_EQ(chosen, menu->allDecals[0]);
    for (int id : {-1, 12, 1000}) {
        menu->SetCurrentDecal(id);
        EXPECT_EQ(menu->SelectSprite->anchoredPosition, framed) << id;
        EXPECT_EQ(painter->cursorDecal, chosen) << id;
    }
    menu->SetCurrentDecal(3);
    const auto third = menu->allDecals[3];
    EXPECT_EQ(painter->cursorDecal, third);
    // A scene without decal pictures: every id is outside the list.
    menu->allDecals.clear();
    menu->SetCurrentDecal(0);
    EXPECT_EQ(painter->cursorDecal, third);
}

TEST_F(Workshop, TheColourWheelPicksTheColourUnderTheFingerNotItsMirror) {
    enter();
    eng::GameObject* wheelObject = eng::GameObject::Find("Wheel");
    ASSERT_NE(wheelObject, nullptr);
    auto* picker = wheelObject->GetComponent<ColorPicker>();
    const eng::Rect r = picker->thisRect->screenRect();  // pixels, top-left origin
    const float h = r.width * 0.5f;
    const eng::Vec2 centre{r.x + h, float(eng::Screen::height()) - (r.y + h)};  // bottom-left origin
    const eng::Image& picture = picker->imgColorPick->sprite->texture->image();
    const int n = picture.width;
    struct Case {
        eng::Vec2 offset;  // from the centre, in wheel radii, y up
        eng::Vec2 pixel;   // where in the picture (0..1, rows down) that colour is
    };
    const Case cases[] = {
        {{0, 0.9f}, {0.5f, 0.05f}},     // near the top of the wheel: the picture's top rows
        {{0, -0.9f}, {0.5f, 0.95f}},    // near the bottom
        {{0.9f, 0}, {0.95f, 0.5f}},
        {{0, -1.f}, {0.5f, 0.999f}},    // exactly on the rim: the last row, never past it
        {{1.f, 0}, {0.999f, 0.5f}},
        {{3.f, 0}, {0.99f, 0.5f}},      // outside: kept just inside the rim
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.offset.x << ", " << c.offset.y);
        const eng::Color got = picker->OnGetColor(centre + c.offset * h);
        const std::uint8_t* px = picture.at(std::min(n - 1, int(c.pixel.x * float(n))), std::min(n - 1, int(c.pixel.y * float(n))));
        const eng::Color expected{px[0] / 255.f, px[1] / 255.f, px[2] / 255.f, 1};
        EXPECT_TRUE(nearColour(got, expected, 0.08f)) << got.r << " " << got.g << " " << got.b;
        EXPECT_TRUE(nearColour(painter->brushColor, got, 1e-4f));
    }
    // A tap on the wheel's middle picks the white at its centre.
    tap("Wheel");
    EXPECT_TRUE(nearColour(painter->brushColor, eng::Color::white(), 0.05f));
    // Top and bottom of this wheel are far apart in colour, so a flipped read would show.
    EXPECT_FALSE(nearColour(picker->OnGetColor(centre + eng::Vec2(0, 0.9f * h)), picker->OnGetColor(centre - eng::Vec2(0, 0.9f * h)), 0.2f));
}

// --- on a real canvas, off screen ------------------------------------------------------------------

class CanvasWorkshop : public Workshop {
protected:
    void SetUp() override {
        Workshop::SetUp();
        ASSERT_TRUE(drawOffscreen(platform, rt)) << "no off-screen GL context";
    }
    void TearDown() override {
        Workshop::TearDown();
        platform.detach();
    }
    // The painted-texture file as the city reads it; empty, with a failure, when there is none.
    eng::Image savedPicture() {
        auto file = eng::readFile(dir.path / "Car1.jpg");
        if (!file) {
            ADD_FAILURE() << "no Car1.jpg";
            return {};
        }
        eng::ImageResult decoded = eng::decodeJpeg(*file);
        if (!decoded.ok()) ADD_FAILURE() << decoded.error;
        return std::move(decoded.image);
    }
    eng::Platform platform;
};

TEST_F(CanvasWorkshop, ADabReadsBackWhereItWasPainted) {
    enter();
    const eng::Color red{1, 0, 0, 1};
    menu->SetColorPick(red);
    stroke(3);
    run(1);  // filmed
    ASSERT_TRUE(painter->SaveTexture(false));
    const eng::Image& merged = backing()->image();
    ASSERT_EQ(merged.width, 1024);
    EXPECT_TRUE(nearColour(pixel(merged, paintUv), red, 0.1f));
    EXPECT_FALSE(nearColour(pixel(merged, {paintUv.x, 1.f - paintUv.y}), red, 0.3f));
    // The file holds the same picture the same way up.
    ASSERT_TRUE(painter->SaveTextureOnHDD(dir.path / "Car1.jpg"));
    paintfile::waitForSave();  // written in the background
    EXPECT_EQ(paintfile::saveResult(), std::optional<bool>(true));
    const eng::Image saved = savedPicture();
    ASSERT_FALSE(saved.empty());
    EXPECT_TRUE(nearColour(pixel(saved, paintUv), red, 0.15f));
}

TEST_F(CanvasWorkshop, AToolChangeMergesSoUndoCanNoLongerRemoveIt) {
    enter();
    menu->SetColorPick({0, 0, 1, 1});
    stroke(4);
    ASSERT_EQ(painter->allBrushes.size(), 4u);
    tap("BtToolNext");
    EXPECT_TRUE(painter->allBrushes.empty());
    EXPECT_EQ(painter->brushCounter, 0);
    tap("BtUndo");
    EXPECT_TRUE(nearColour(pixel(backing()->image(), paintUv), {0, 0, 1, 1}, 0.1f));
}

TEST_F(CanvasWorkshop, TheThousandthActionMerges) {
    enter();
    menu->SetColorPick({0, 1, 0, 1});
    for (int i = 0; i < 999; ++i) painter->DoActionAt(onPaint);
    ASSERT_EQ(painter->allBrushes.size(), 999u);
    run(1);  // the canvas camera films them
    painter->DoActionAt(onPaint);
    // Merged: only the dab placed this frame, not yet filmed, stays a stamp.
    EXPECT_EQ(painter->brushCounter, 0);
    EXPECT_EQ(painter->allBrushes.size(), 1u);
    EXPECT_TRUE(painter->saving);
    EXPECT_TRUE(nearColour(pixel(backing()->image(), paintUv), {0, 1, 0, 1}, 0.1f));
    // Actions wait a moment after a merge.
    painter->DoActionAt(onPaint);
    EXPECT_EQ(painter->allBrushes.size(), 1u);
    seconds(0.2f);
    EXPECT_FALSE(painter->saving);
}

TEST_F(CanvasWorkshop, SaveWritesTheCanvasAndTheCarShowsIt) {
    enter();
    menu->SetColorPick({1, 0, 1, 1});
    stroke(3);
    tap("BtSave", 1.2f);
    EXPECT_EQ(garage().StepView, 0);
    const eng::Image saved = savedPicture();
    EXPECT_EQ(saved.width, 1024);
    EXPECT_EQ(saved.height, 1024);
    EXPECT_EQ(saved.channels, 3);
    // Written through a temporary file: none is left beside it.
    for (const auto& e : std::filesystem::directory_iterator(dir.path))
        EXPECT_EQ(e.path().filename().string().find(".tmp"), std::string::npos) << e.path();
    const auto shownPaint = shown()->bodyMaterial()->mainTexture;
    ASSERT_TRUE(shownPaint);
    EXPECT_EQ(shownPaint->width(), 1024);
    EXPECT_TRUE(nearColour(pixel(shownPaint->image(), paintUv), {1, 0, 1, 1}, 0.15f));
}

TEST_F(CanvasWorkshop, ASaveTheDiskRefusesIsToldAndTheNextSaveWorks) {
    // A folder where the file should go: the background write cannot replace it.
    std::filesystem::create_directory(dir.path / "Car1.jpg");
    enter();
    const eng::Color green{0, 1, 0, 1};
    menu->SetColorPick(green);
    stroke(3);
    tap("BtSave");
    EXPECT_EQ(toast(), "保存失败");
    EXPECT_EQ(garage().StepView, 4) << "the player stays in the workshop";
    EXPECT_TRUE(nearColour(pixel(backing()->image(), paintUv), green, 0.1f)) << "the paint is kept, merged";
    std::filesystem::remove(dir.path / "Car1.jpg");
    tap("BtSave", 1.2f);
    EXPECT_EQ(garage().StepView, 0);
    const eng::Image saved = savedPicture();
    ASSERT_FALSE(saved.empty());
    EXPECT_TRUE(nearColour(pixel(saved, paintUv), green, 0.15f));
}

TEST_F(CanvasWorkshop, ResetGoesBackToTheFactoryPaint) {
    enter();
    stroke(3);
    tap("BtSave", 1.2f);
    ASSERT_TRUE(std::filesystem::exists(dir.path / "Car1.jpg"));
    // Reset then back: the file is gone and the car wears its factory paint.
    // (The view tabs stay off in the workshop: the ways out are back and save.)
    tap("BtViewPaint", 1.2f);
    tap("BtReset");
    EXPECT_FALSE(std::filesystem::exists(dir.path / "Car1.jpg"));
    tap("BtBack", 1.2f);
    ASSERT_EQ(garage().StepView, 0);
    EXPECT_EQ(shown()->bodyMaterial()->mainTexture, shown()->MainTexture->mainTexture);
    // Reset then save: written again, holding the factory paint.
    tap("BtViewPaint", 1.2f);
    tap("BtReset");
    tap("BtSave", 1.2f);
    auto file = eng::readFile(dir.path / "Car1.jpg");
    ASSERT_TRUE(file);
    const eng::ImageResult decoded = eng::decodeJpeg(*file);
    ASSERT_TRUE(decoded.ok());
    const eng::Image& factory = shown()->MainTexture->mainTexture->image();
    EXPECT_TRUE(nearColour(pixel(decoded.image, paintUv), pixel(factory, paintUv), 0.1f));
}

TEST_F(CanvasWorkshop, ASecondVisitStartsFromTheStoredPaintNotTheUnsavedStrokes) {
    enter();
    const auto stored = backing();
    stroke(5);
    tap("BtBack", 1.2f);
    ASSERT_EQ(garage().StepView, 0);
    tap("BtViewPaint", 1.2f);
    EXPECT_TRUE(painter->allBrushes.empty());
    EXPECT_EQ(backing(), stored);
}

}  // namespace
}  // namespace garage_test
