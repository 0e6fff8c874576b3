#pragma once
// A tiny off-screen frame for render tests: a runtime, an EGL surfaceless
// context of 160x120 and helpers to read pixels back.
#include <gtest/gtest.h>

#include "engine/platform/Platform.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList2D.h"
#include "engine/render/Material.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/scene/Runtime.h"

namespace eng::test {

struct Rgb {
    int r, g, b;
};

class OffscreenFrame : public ::testing::Test {
public:
    static constexpr int kWidth = 160, kHeight = 120;

protected:

    void SetUp() override {
        RenderSettings::reset();
        frameOverlay().clear();
        PlatformOptions o;
        o.mode = PlatformMode::Offscreen;
        o.width = kWidth;
        o.height = kHeight;
        o.fallBack = false;
        ASSERT_TRUE(platform.open(o)) << "no off-screen GL context";
        platform.attach(rt);
    }
    void TearDown() override { frameOverlay().clear(); }

    Image frame() {
        rt.step(0.02f);
        return platform.renderer().readFrame();
    }
    static Rgb at(const Image& img, int x, int y) {
        const std::uint8_t* p = img.at(x, y);
        return {p[0], p[1], p[2]};
    }
    Camera* camera(const Vec3& pos = {0, 0, 0}, const Vec3& euler = {0, 0, 0}, CameraClear clear = CameraClear::SolidColor) {
        GameObject* go = GameObject::Create("Camera");
        go->transform().setPosition(pos);
        go->transform().setEulerAngles(euler);
        Camera* c = go->AddComponent<Camera>();
        c->clearFlags = clear;
        c->backgroundColor = Color::black();
        return c;
    }
    static std::shared_ptr<Material> unlit(const Color& c, RenderMode mode = RenderMode::Opaque) {
        auto m = Material::create("unlit");
        m->lit = false;
        m->fog = false;
        m->color = c;
        m->renderMode = mode;
        return m;
    }
    MeshRenderer* object(std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> mat, const Vec3& pos, int layer = 0) {
        GameObject* go = GameObject::Create("Object");
        go->layer = layer;
        go->transform().setPosition(pos);
        return go->AddComponent<MeshRenderer>(std::move(mesh), std::move(mat));
    }
    // A screen-pixel rectangle in the 2D layer (origin top-left).
    static void overlayRect(const std::shared_ptr<const Texture>& tex, float x, float y, float w, float h, const Color& c) {
        const Vec2 corners[4] = {{x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}};
        const Vec2 uvs[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
        frameOverlay().addQuad(tex, corners, uvs, c);
    }

    Runtime rt;
    Platform platform;
};

inline bool near(const Rgb& a, const Rgb& b, int tolerance = 12) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}

inline std::ostream& operator<<(std::ostream& os, const Rgb& c) { return os << "(" << c.r << ", " << c.g << ", " << c.b << ")"; }

}  // namespace eng::test
