// Off-screen pictures of the garage, for looking at it without a display:
//   garage_shots OUTPUT_DIR
// Loads the real scene with a throw-away profile, taps its buttons like a
// player and writes a PNG of each view.
#include <cstdio>
#include <filesystem>
#include <string>

#include "content/scenes/GameScenes.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Screen.h"
#include "engine/input/InputInjector.h"
#include "engine/input/InputSystem.h"
#include "engine/io/DataFolder.h"
#include "engine/io/PrefStore.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/Platform.h"
#include "engine/scene/Runtime.h"
#include "engine/ui/UiSystem.h"
#include "game/core/Config.h"
#include "game/core/ProfileKeys.h"
#include "game/garage/PaintMenu.h"
#include "game/garage/TexturePainter.h"

namespace {

struct Shots {
    eng::Runtime& rt;
    eng::Platform& platform;
    eng::UiSystem& ui;
    eng::InputInjector& input;
    std::filesystem::path dir;

    void run(float seconds) {
        for (int i = 0; i < int(seconds * 60); ++i) rt.step(1.f / 60);
    }
    void tap(const char* name) {
        ui.tap(name);
        run(0.6f);
    }
    void save(const char* name) {
        platform.renderer().requestCapture();
        rt.step(1.f / 60);
        const auto path = (dir / name).string();
        if (!platform.renderer().hasCapture() || !eng::Platform::savePng(platform.renderer().takeCapture(), path))
            std::printf("no picture for %s\n", name);
        else
            std::printf("%s\n", path.c_str());
    }
    // A stroke with the mouse across the screen, in pixels with the origin bottom-left.
    void stroke(eng::Vec2 from, eng::Vec2 to, int steps) {
        input.pressMouseButton(0, from);
        rt.step(1.f / 60);
        for (int i = 1; i <= steps; ++i) {
            input.moveMouse(from + (to - from) * (float(i) / float(steps)));
            rt.step(1.f / 60);
        }
        input.releaseMouseButton(0, to);
        run(0.2f);
    }
    // The first screen point, scanning rows from `fromY` down, where a press
    // lands on the car's paint (pixels, origin bottom-left).
    static bool paintable(const TexturePainter& painter, float fromY, float toY, eng::Vec2& at) {
        const float w = float(eng::Screen::width()), h = float(eng::Screen::height());
        eng::Vec3 canvas;
        for (float y = fromY; y > toY; y -= 0.01f)
            for (float x = 0.35f; x < 0.75f; x += 0.01f)
                if (painter.HitTestScreenPoint({x * w, y * h}, canvas)) {
                    at = {x * w, y * h};
                    return true;
                }
        return false;
    }
};

}  // namespace

int main(int argc, char** argv) {
    const std::filesystem::path dir = argc > 1 ? argv[1] : "garage-shots";
    std::filesystem::create_directories(dir);
    const std::filesystem::path data = dir / "profile";
    std::filesystem::remove_all(data);
    std::filesystem::create_directories(data);
    eng::DataFolder::setOverride(data);
    eng::Prefs::open(data / "profile.db");
    // A player with savings, some way into the game.
    profile::Set(profile::coins, 12000);
    profile::Set(profile::car, 1);
    profile::Flush();

    eng::Runtime rt;
    eng::Platform platform;
    eng::PlatformOptions po;
    po.mode = eng::PlatformMode::Offscreen;
    po.width = 1280;
    po.height = 720;
    po.fallBack = false;
    if (!platform.open(po)) return 1;
    platform.attach(rt);
    eng::InputSystem inputSystem;
    eng::InputInjector input(inputSystem);
    eng::AudioSystem audio(eng::AudioSystem::Output::Silent);
    eng::UiSystem ui;
    eng::PhysicsWorld physics;
    rt.addModule(&physics);
    content::registerGameScenes(rt);
    rt.loadSceneNow("Garage");
    Shots s{rt, platform, ui, input, dir};
    s.run(1.5f);
    s.save("garage-car1-police-sedan.png");

    s.tap("BtNext");
    s.tap("BtNext");
    s.run(0.5f);
    s.save("garage-car3-pickup-price-lock.png");
    s.tap("BtUnlock");
    s.run(0.4f);
    s.save("garage-car3-pickup-unlocked.png");
    for (int i = 0; i < 5; ++i) s.tap("BtNext");
    s.run(0.5f);
    s.save("garage-car8-muscle-time-lock.png");
    for (int i = 0; i < 5; ++i) s.tap("BtPrev");
    s.tap("BtNext");
    s.tap("BtNext");
    s.tap("BtNext");
    s.save("garage-car6-coupe.png");
    s.tap("BtUnlock");

    s.tap("BtViewTire");
    s.run(0.6f);
    s.tap("Tire2");
    s.save("garage-tyres.png");
    s.tap("Tire3");
    s.run(0.3f);
    s.save("garage-tyres-preview-locked.png");
    s.tap("BtUnlockItem");

    s.tap("BtViewSmoke");
    s.tap("Smoke3");
    s.run(1.5f);
    s.save("garage-smoke.png");

    s.tap("BtViewPaint");
    s.run(1.f);
    // A bright stroke along the side and a decal on the door, where the pointer really meets the paint.
    const auto* painter = eng::GameObject::Find("Painter")->GetComponent<TexturePainter>();
    auto* menu = eng::GameObject::Find("PAINT")->GetComponent<PaintMenu>();
    menu->SetColorPick({1.f, 0.75f, 0.05f, 1});
    eng::Vec2 side, door;
    // Along the side as the camera sees it: towards the back and down.
    if (Shots::paintable(*painter, 0.5f, 0.25f, side))
        s.stroke(side, side + eng::Vec2(float(eng::Screen::width()) * 0.25f, -float(eng::Screen::height()) * 0.2f), 40);
    std::printf("stroke: %zu dabs\n", painter->allBrushes.size());
    s.tap("BtToolNext");
    s.run(0.3f);
    if (Shots::paintable(*painter, 0.45f, 0.2f, door)) s.stroke(door + eng::Vec2(float(eng::Screen::width()) * 0.08f, 0), door + eng::Vec2(float(eng::Screen::width()) * 0.08f, 0), 2);
    s.save("garage-paint-workshop.png");
    s.tap("BtSave");
    s.run(1.f);
    s.save("garage-after-paint-save.png");
    eng::Prefs::close();
    return 0;
}
