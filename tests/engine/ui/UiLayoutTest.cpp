// Anchored rectangles land where layout code expects them, on the 800 x 480
// virtual screen and on a 1920 x 1080 screen with a height-matched canvas.
#include <gtest/gtest.h>

#include <cmath>

#include "UiFixture.h"
#include "engine/core/Log.h"

using namespace eng;
using namespace eng::ui;
using uitest::UiFixture;

namespace {

void expectRect(const Rect& got, const Rect& want, const char* what) {
    EXPECT_NEAR(got.x, want.x, 1e-3) << what;
    EXPECT_NEAR(got.y, want.y, 1e-3) << what;
    EXPECT_NEAR(got.width, want.width, 1e-3) << what;
    EXPECT_NEAR(got.height, want.height, 1e-3) << what;
}

struct ScreenCase {
    int width, height;
    float scaleFactor;
};

}  // namespace

class UiLayout : public UiFixture, public ::testing::WithParamInterface<ScreenCase> {};

TEST_P(UiLayout, AnchoredRectsOnScreen) {
    const ScreenCase sc = GetParam();
    Screen::set(sc.width, sc.height, 160);
    GameObject* root = canvas(sc.scaleFactor);
    const float s = sc.scaleFactor, W = float(sc.width), H = float(sc.height);
    const float cw = W / s, ch = H / s;
    ASSERT_NEAR(root->GetComponent<Canvas>()->size().x, cw, 1e-3);

    auto* full = element(root, "Full", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    auto* pad = element(root, "LeftPad", {0, 0}, {0, 0}, {0, 0}, {20, 20}, {160, 160});
    auto* corner = element(root, "TopRight", {1, 1}, {1, 1}, {1, 1}, {-10, -10}, {100, 50});
    auto* centre = element(root, "Centre", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100});
    auto* bar = element(root, "Bar", {0, 0}, {1, 0}, {0.5f, 0}, {0, 10}, {-40, 30});
    auto* knob = element(pad->gameObject(), "Knob", {0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -5}, {40, 20});

    const struct {
        RectTransform* rt;
        Rect canvas;
        const char* what;
    } cases[] = {
        {full, {0, 0, cw, ch}, "stretched to the canvas"},
        {pad, {20, 20, 160, 160}, "bottom-left, pivot at its corner"},
        {corner, {cw - 110, ch - 60, 100, 50}, "top-right corner with a margin"},
        {centre, {cw / 2 - 100, ch / 2 - 50, 200, 100}, "centred"},
        {bar, {20, 10, cw - 40, 30}, "stretched along the bottom"},
        {knob, {80, 155, 40, 20}, "child at its parent's top edge"},
    };
    for (const auto& c : cases) {
        expectRect(c.rt->canvasRect(), c.canvas, c.what);
        const Rect& r = c.canvas;
        expectRect(c.rt->screenRect(), {r.x * s, H - (r.y + r.height) * s, r.width * s, r.height * s}, c.what);
    }
    // Pixel checks that do not go through the formula above.
    expectRect(full->screenRect(), {0, 0, W, H}, "full screen in pixels");
    EXPECT_NEAR(corner->screenRect().xMax(), W - 10 * s, 1e-3);
    EXPECT_NEAR(corner->screenRect().y, 10 * s, 1e-3);
    EXPECT_NEAR(centre->screenRect().center().x, W / 2, 1e-3);
    EXPECT_NEAR(centre->screenRect().center().y, H / 2, 1e-3);
    EXPECT_NEAR(pad->screenRect().yMax(), H - 20 * s, 1e-3);

    // Local rectangle relative to the pivot, as widgets read it.
    expectRect(pad->rect(), {0, 0, 160, 160}, "pivot at the corner");
    expectRect(centre->rect(), {-100, -50, 200, 100}, "pivot at the centre");

    // A touch (pixels, origin bottom-left) at the pad's centre, in the canvas's local space.
    const Vec2 touch{(20 + 80) * s, (20 + 80) * s};
    const Vec2 local = pad->screenToLocal(touch);
    EXPECT_NEAR(local.x, 80, 1e-3);
    EXPECT_NEAR(local.y, 80, 1e-3);
}

INSTANTIATE_TEST_SUITE_P(Screens, UiLayout,
                         ::testing::Values(ScreenCase{800, 480, 1.f}, ScreenCase{1920, 1080, 2.25f},
                                           ScreenCase{1920, 1080, 2.4f}));

TEST_F(UiFixture, LocalScaleScalesAboutThePivot) {
    GameObject* root = canvas(1);
    auto* panel = element(root, "Panel", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100});
    auto* child = element(panel->gameObject(), "Child", {0, 0}, {0, 0}, {0, 0}, {10, 10}, {20, 20});
    panel->gameObject()->transform().setLocalScale({2, 2, 1});
    // The panel grows about the screen centre (400, 240).
    expectRect(panel->canvasRect(), {200, 140, 400, 200}, "scaled panel");
    expectRect(child->canvasRect(), {220, 160, 40, 40}, "child scales with it");
}

TEST_F(UiFixture, ObjectsWithoutRectTransformPassTheParentThrough) {
    GameObject* root = canvas(1);
    auto* panel = element(root, "Panel", {0, 0}, {0, 0}, {0, 0}, {100, 100}, {200, 100});
    GameObject* group = GameObject::Create("Group", panel->gameObject());
    auto* child = element(group, "Child", {1, 1}, {1, 1}, {1, 1}, {0, 0}, {10, 10});
    expectRect(child->canvasRect(), {290, 190, 10, 10}, "through a plain object");
}

TEST_F(UiFixture, BadScaleFactorReadsAsOneWithOneLogLine) {
    LogCapture capture;
    GameObject* root = canvas(0);
    auto* full = element(root, "Full", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    expectRect(full->screenRect(), {0, 0, 800, 480}, "scale 0");
    rt.step(0.02f);
    rt.step(0.02f);
    EXPECT_EQ(capture.count("scale factor"), 1);
}

TEST_F(UiFixture, ReferenceResolutionScalesWithTheScreen) {
    const struct {
        int w, h;
        float match, scale;
    } cases[] = {
        {800, 480, 0, 1},       {1920, 1080, 1, 2.25f}, {1920, 1080, 0, 2.4f},
        {1600, 480, 0.5f, std::sqrt(2.f)},  // width twice, height the same: halfway on a log scale
    };
    GameObject* root = canvas(1);
    auto* c = root->GetComponent<Canvas>();
    c->referenceResolution = {800, 480};
    auto* full = element(root, "Full", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    for (const auto& k : cases) {
        Screen::set(k.w, k.h, 160);
        c->matchWidthOrHeight = k.match;
        EXPECT_NEAR(c->effectiveScaleFactor(), k.scale, 1e-4) << k.w << "x" << k.h;
        expectRect(full->screenRect(), {0, 0, float(k.w), float(k.h)}, "still covers the screen");
    }
}
