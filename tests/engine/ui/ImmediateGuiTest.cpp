// Immediate-mode GUI: clicks, depth ordering, the GUI matrix, colours,
// texture coordinates, skins, and misuse outside the GUI pass.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "UiFixture.h"
#include "engine/core/Log.h"
#include "engine/ui/immediate/Gui.h"

using namespace eng;
using uitest::UiFixture;

namespace {

// A behaviour whose OnGUI is a test's lambda.
struct OnGui : Behaviour {
    std::function<void()> body;
    void OnGUI() override {
        if (body) body();
    }
};

std::shared_ptr<Texture> solidTexture(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    Image img(4, 4, 4);
    for (int i = 0; i < 16; ++i) {
        img.pixels[std::size_t(i) * 4 + 0] = r, img.pixels[std::size_t(i) * 4 + 1] = g;
        img.pixels[std::size_t(i) * 4 + 2] = b, img.pixels[std::size_t(i) * 4 + 3] = 255;
    }
    return Texture::fromImage(std::move(img));
}

class Gui : public UiFixture {
protected:
    OnGui* gui(std::function<void()> body) {
        auto* b = GameObject::Create("Gui")->AddComponent<OnGui>();
        b->body = std::move(body);
        return b;
    }
    // Vertices of the commands that draw `tex`.
    std::vector<Vertex2D> verticesOf(const std::shared_ptr<const Texture>& tex) const {
        std::vector<Vertex2D> out;
        for (const DrawCmd2D& c : overlay().commands)
            if (c.texture == tex)
                for (std::uint32_t i = 0; i < c.indexCount; ++i) out.push_back(overlay().vertices[overlay().indices[c.firstIndex + i]]);
        return out;
    }
    int commandIndexOf(const std::shared_ptr<const Texture>& tex) const {
        for (std::size_t i = 0; i < overlay().commands.size(); ++i)
            if (overlay().commands[i].texture == tex) return int(i);
        return -1;
    }
};

}  // namespace

TEST_F(Gui, ButtonClicksOnReleaseInsideAfterPressInside) {
    const struct {
        Vec2 press, release;
        int clicks;
        const char* what;
    } cases[] = {
        {{50, 50}, {60, 60}, 1, "press and release inside"},
        {{50, 50}, {300, 300}, 0, "released outside"},
        {{300, 300}, {50, 50}, 0, "pressed outside"},
    };
    for (const auto& c : cases) {
        int clicks = 0;
        std::vector<long> frames;
        OnGui* b = gui([&] {
            if (GUI::Button({10, 10, 100, 100}, "OK")) {
                ++clicks;
                frames.push_back(Time::frameCount());
            }
        });
        rt.step(0.02f);
        pointer(PointerPhase::Began, c.press.x, c.press.y);
        rt.step(0.02f);
        EXPECT_EQ(clicks, 0) << c.what << ": no click on the press";
        pointer(PointerPhase::Moved, c.release.x, c.release.y);
        pointer(PointerPhase::Ended, c.release.x, c.release.y);
        const long releaseFrame = Time::frameCount();
        rt.runFrames(3, 0.02f);
        EXPECT_EQ(clicks, c.clicks) << c.what;
        if (c.clicks) {
            EXPECT_EQ(frames.front(), releaseFrame) << "reported on the release frame";
        }
        Destroy(b->gameObject());
        rt.step(0.02f);
    }
}

TEST_F(Gui, PressAndReleaseInOneFrameClicksOnTheNextFrame) {
    int clicks = 0;
    gui([&] { clicks += GUI::Button({10, 10, 100, 100}, "OK") ? 1 : 0; });
    pointer(PointerPhase::Began, 50, 50);
    pointer(PointerPhase::Ended, 50, 50);
    rt.step(0.02f);
    EXPECT_EQ(clicks, 0);
    rt.step(0.02f);
    EXPECT_EQ(clicks, 1);
    rt.runFrames(3, 0.02f);
    EXPECT_EQ(clicks, 1);
}

TEST_F(Gui, OverlappingButtonsLowerDepthTakesThePressAndDrawsOnTop) {
    auto under = solidTexture(255, 0, 0), over = solidTexture(0, 255, 0);
    int underClicks = 0, overClicks = 0;
    // The top one is drawn first in call order; depth still puts it on top.
    gui([&] {
        GUI::depth = 1;
        overClicks += GUI::Button({0, 0, 100, 100}, over) ? 1 : 0;
    });
    gui([&] {
        GUI::depth = 5;
        underClicks += GUI::Button({50, 50, 100, 100}, under) ? 1 : 0;
    });
    rt.step(0.02f);
    EXPECT_LT(commandIndexOf(under), commandIndexOf(over)) << "higher depth is drawn first";
    tap(75, 75);
    EXPECT_EQ(overClicks, 1);
    EXPECT_EQ(underClicks, 0);
    tap(140, 140);  // only the lower button is there
    EXPECT_EQ(underClicks, 1);
}

TEST_F(Gui, TwoFingersEachClickTheirOwnButton) {
    int left = 0, right = 0;
    gui([&] {
        left += GUI::Button({0, 0, 100, 100}, "L") ? 1 : 0;
        right += GUI::Button({200, 0, 100, 100}, "R") ? 1 : 0;
    });
    pointer(PointerPhase::Began, 50, 50, 0);
    pointer(PointerPhase::Began, 250, 50, 1);
    rt.step(0.02f);
    pointer(PointerPhase::Ended, 250, 50, 1);
    rt.step(0.02f);
    EXPECT_EQ(right, 1);
    EXPECT_EQ(left, 0);
    pointer(PointerPhase::Ended, 50, 50, 0);
    rt.step(0.02f);
    EXPECT_EQ(left, 1);
}

TEST_F(Gui, StateResetsEachPassAndLabelsIgnorePresses) {
    Color seen;
    int depthSeen = -1;
    gui([&] {
        seen = GUI::color;
        depthSeen = GUI::depth;
        GUI::color = Color::red();
        GUI::depth = 7;
        GUIUtility::RotateAroundPivot(30, {0, 0});
        GUI::Label({0, 0, 100, 20}, "label");
    });
    rt.step(0.02f);
    rt.step(0.02f);
    EXPECT_EQ(seen, Color::white());
    EXPECT_EQ(depthSeen, 0);
}

TEST_F(Gui, RotateAroundPivotTurnsDrawingAndHitAreaClockwise) {
    auto tex = solidTexture(255, 255, 255);
    int clicks = 0;
    gui([&] {
        const Mat4 saved = GUI::matrix;
        GUIUtility::RotateAroundPivot(90, {100, 100});
        GUI::DrawTexture({100, 50, 100, 20}, tex);
        clicks += GUI::Button({100, 50, 100, 20}, "") ? 1 : 0;
        GUI::matrix = saved;
    });
    rt.step(0.02f);
    auto v = verticesOf(tex);
    ASSERT_EQ(v.size(), 6u);
    // The bar above the pivot's row turns a quarter clockwise: x 130..150, y 100..200.
    for (const Vertex2D& p : v) {
        EXPECT_GE(p.pos.x, 130 - 1e-3);
        EXPECT_LE(p.pos.x, 150 + 1e-3);
        EXPECT_GE(p.pos.y, 100 - 1e-3);
        EXPECT_LE(p.pos.y, 200 + 1e-3);
    }
    tap(150, 60);  // inside the unrotated rectangle only
    EXPECT_EQ(clicks, 0);
    tap(140, 150);  // inside the rotated one
    EXPECT_EQ(clicks, 1);
}

TEST_F(Gui, ColourTintsAndTexCoordsFlipToTopDownRows) {
    auto tex = solidTexture(255, 255, 255);
    gui([&] {
        GUI::color = Color(1, 1, 1, 0.5f);
        GUI::DrawTextureWithTexCoords({0, 0, 100, 100}, tex, {0.25f, 0.0f, 0.5f, 0.25f});
    });
    rt.step(0.02f);
    auto v = verticesOf(tex);
    ASSERT_EQ(v.size(), 6u);
    for (const Vertex2D& p : v) {
        EXPECT_FLOAT_EQ(p.color.a, 0.5f);
        // The top edge shows the upper end of the v-up range, the bottom edge the picture's bottom row.
        EXPECT_FLOAT_EQ(p.uv.y, p.pos.y == 0 ? 0.75f : 1.0f);
        EXPECT_FLOAT_EQ(p.uv.x, p.pos.x == 0 ? 0.25f : 0.75f);
    }
}

TEST_F(Gui, LabelTextIsCentredInItsStyle) {
    auto skin = std::make_shared<GUISkin>();
    GUIStyle style("GameLabelSpeed");
    style.fontSize = 20;
    style.alignment = TextAnchor::MiddleCenter;
    style.normal.textColor = Color(1, 0.5f, 0, 1);
    skin->addStyle(style);
    gui([&] {
        GUI::skin = skin;
        GUI::Label({100, 100, 300, 60}, "90 km/h", "GameLabelSpeed");
    });
    rt.step(0.02f);
    auto font = Font::defaultFont();
    float x0 = 1e9f, x1 = -1e9f, y0 = 1e9f, y1 = -1e9f;
    int glyphVertices = 0;
    for (const DrawCmd2D& c : overlay().commands) {
        if (!c.texture || c.texture != font->atlas().page(0)) continue;
        for (std::uint32_t i = 0; i < c.indexCount; ++i) {
            const Vertex2D& p = overlay().vertices[overlay().indices[c.firstIndex + i]];
            x0 = std::min(x0, p.pos.x), x1 = std::max(x1, p.pos.x), y0 = std::min(y0, p.pos.y), y1 = std::max(y1, p.pos.y);
            EXPECT_EQ(p.color, Color(1, 0.5f, 0, 1));
            ++glyphVertices;
        }
    }
    EXPECT_EQ(glyphVertices, 6 * 6);  // six visible characters
    EXPECT_NEAR((x0 + x1) / 2, 250, 3);
    EXPECT_NEAR((y0 + y1) / 2, 130, 4);
}

TEST_F(Gui, MissingStyleAndCallsOutsideThePassAreLoggedOnce) {
    LogCapture capture;
    auto skin = std::make_shared<GUISkin>();
    gui([&] {
        GUI::skin = skin;
        GUI::Label({0, 0, 50, 20}, "x", "NoSuchStyle");
    });
    rt.runFrames(3, 0.02f);
    EXPECT_EQ(capture.count("NoSuchStyle"), 1);
    // Outside OnGUI nothing is drawn and nothing clicks.
    EXPECT_FALSE(GUI::Button({0, 0, 10, 10}, "x"));
    GUI::Label({0, 0, 10, 10}, "x");
    EXPECT_EQ(capture.count("outside OnGUI"), 1);
}

TEST_F(Gui, ButtonBackgroundFollowsHoverAndPress) {
    auto normal = solidTexture(10, 10, 10), hover = solidTexture(20, 20, 20), active = solidTexture(30, 30, 30);
    GUIStyle style("PauseBT");
    style.normal.background = normal;
    style.hover.background = hover;
    style.active.background = active;
    gui([&] { GUI::Button({0, 0, 100, 100}, "", style); });
    ui.pointerEvent({PointerEvent::kMouse, 300, 300, PointerPhase::Moved});
    rt.step(0.02f);
    EXPECT_GE(commandIndexOf(normal), 0);
    ui.pointerEvent({PointerEvent::kMouse, 50, 50, PointerPhase::Moved});
    rt.step(0.02f);
    EXPECT_GE(commandIndexOf(hover), 0);
    ui.pointerEvent({PointerEvent::kMouse, 50, 50, PointerPhase::Began});
    rt.step(0.02f);
    rt.step(0.02f);
    EXPECT_GE(commandIndexOf(active), 0);
}

TEST_F(Gui, APressHeldAcrossASceneLoadDoesNotClickInTheNewScene) {
    int clicks = 0;
    rt.registerScene("A", 0, [&] { GameObject::Create("Gui")->AddComponent<OnGui>()->body = [&] { clicks += GUI::Button({0, 0, 100, 100}, "x") ? 1 : 0; }; });
    rt.registerScene("B", 1, [&] { GameObject::Create("Gui")->AddComponent<OnGui>()->body = [&] { clicks += GUI::Button({0, 0, 100, 100}, "x") ? 1 : 0; }; });
    rt.loadSceneNow("A");
    pointer(PointerPhase::Began, 50, 50);
    rt.step(0.02f);
    rt.LoadScene("B");
    rt.step(0.02f);
    pointer(PointerPhase::Ended, 50, 50);
    rt.runFrames(2, 0.02f);
    EXPECT_EQ(clicks, 0);
    tap(50, 50);
    EXPECT_EQ(clicks, 1);
}

TEST_F(Gui, ALabelWhoseTextOrSizeChangesIsLaidOutAnew) {
    std::string text = "9 km/h";
    float width = 300;
    gui([&] { GUI::Label({0, 0, width, 40}, text); });
    auto glyphVertices = [&] {
        std::size_t n = 0;
        for (const DrawCmd2D& c : overlay().commands)
            if (c.texture == Font::defaultFont()->atlas().page(0)) n += c.indexCount;
        return n;
    };
    rt.step(0.02f);
    EXPECT_EQ(glyphVertices(), 5u * 6);
    text = "120 km/h";
    rt.step(0.02f);
    EXPECT_EQ(glyphVertices(), 7u * 6);
    text = "您没有足够的金币";
    width = 40;  // wraps now, every glyph still drawn
    rt.step(0.02f);
    EXPECT_EQ(glyphVertices(), 8u * 6);
}

TEST(UiSystemLifetime, RegistersWithTheRuntimeAndLeavesCleanly) {
    Runtime rt;
    int drawn = 0;
    struct Counter : Behaviour {
        int* drawn = nullptr;
        void OnGUI() override {
            GUI::Label({0, 0, 10, 10}, "x");
            ++*drawn;
        }
    };
    GameObject::Create("c")->AddComponent<Counter>()->drawn = &drawn;
    {
        UiSystem ui;
        EXPECT_EQ(UiSystem::current(), &ui);
        rt.step(0.02f);
        EXPECT_FALSE(frameOverlay().commands.empty());
    }
    EXPECT_EQ(UiSystem::current(), nullptr);
    rt.step(0.02f);  // the module is gone from the loop; GUI calls are ignored, not dangling
    EXPECT_EQ(drawn, 2);
}
