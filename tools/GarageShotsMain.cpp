// Off-screen pictures of the garage, for looking at it without a display:
//   garage_shots OUTPUT_DIR
// Loads the real scene with a throw-away profile, taps its buttons like a
// player and writes a PNG of each view; then plays, and pictures the painted
// car in the city wearing the texture file the garage saved.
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
#include "game/garage/CamGarage.h"
#include "game/garage/PaintMenu.h"
#include "game/garage/PaintedTextureFile.h"
#include "game/garage/TexturePainter.h"
#include "game/ui/CameraMove.h"
#include "game/vehicle/MyPlayerManager.h"
#include "tools/OffscreenStage.h"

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
        if (!ui.tap(name)) std::printf("no '%s' to tap\n", name);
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

    tools::OffscreenStage stage(1280, 720);
    if (!stage.ok()) return 1;
    eng::Runtime& rt = stage.rt;
    eng::Platform& platform = stage.platform;
    eng::UiSystem& ui = *stage.ui;
    eng::InputInjector input(*stage.input);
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
    CamGarage* garage = nullptr;
    if (eng::GameObject* cam = eng::GameObject::Find("Main Camera")) garage = cam->GetComponent<CamGarage>();
    if (!eng::GameObject::Find("Painter") && garage) {
        std::printf("the paint tab did not open the workshop; opening it directly\n");
        garage->SelectCustumView(4);
        s.run(1.f);
    }
    eng::GameObject* painterObject = eng::GameObject::Find("Painter");
    eng::GameObject* paintPanel = eng::GameObject::Find("PAINT");
    if (!painterObject || !paintPanel) {
        std::printf("no paint workshop\n");
        eng::Prefs::close();
        return 1;
    }
    auto* painter = painterObject->GetComponent<TexturePainter>();
    auto* menu = paintPanel->GetComponent<PaintMenu>();
    // A bright stroke along the side and a decal on the door, where the pointer really meets the paint.
    menu->SetColorPick({1.f, 0.75f, 0.05f, 1});
    eng::Vec2 side, door;
    // Along the side as the camera sees it: towards the back and down.
    const eng::Vec2 along(float(eng::Screen::width()) * 0.25f, -float(eng::Screen::height()) * 0.2f);
    if (Shots::paintable(*painter, 0.5f, 0.25f, side)) {
        s.stroke(side, side + along, 40);
        if (painter->allBrushes.empty()) {
            std::printf("the pointer did not reach the painter; dabbing directly\n");
            for (int i = 0; i <= 40; ++i) {
                painter->DoActionAt(side + along * (float(i) / 40.f));
                painter->DoActionAt(side + along * (float(i) / 40.f) + eng::Vec2(0, 14));
            }
        }
    }
    std::printf("stroke: %zu dabs\n", painter->allBrushes.size());
    s.tap("BtToolNext");
    s.run(0.3f);
    if (Shots::paintable(*painter, 0.45f, 0.2f, door)) s.stroke(door + eng::Vec2(float(eng::Screen::width()) * 0.08f, 0), door + eng::Vec2(float(eng::Screen::width()) * 0.08f, 0), 2);
    s.save("garage-paint-workshop.png");
    // The workshop's own save: merged, encoded and written to the data folder.
    s.tap("BtSave");
    s.run(0.4f);
    paintfile::waitForSave();
    if (!std::filesystem::exists(menu->FilePathTexture)) {
        std::printf("the save button saved nothing; saving through the workshop directly\n");
        menu->SaveTexture();
        paintfile::waitForSave();
    }
    s.run(0.6f);
    s.save("garage-after-paint-save.png");
    const auto paintFile = menu->FilePathTexture;
    if (!std::filesystem::exists(paintFile)) {
        std::printf("the workshop saved no %s\n", paintFile.string().c_str());
        eng::Prefs::close();
        return 1;
    }
    std::printf("painted texture: %s\n", paintFile.string().c_str());

    // The city with that car, which dresses itself from the file on its first frame.
    rt.loadSceneNow("FreeFlight");
    auto until = [&](auto done, float seconds) {
        for (int i = 0; i < int(seconds * 60) && !done(); ++i) rt.step(1.f / 60);
        return done();
    };
    if (!until([&] { return rt.activeSceneName() == "FreeFlight" && Config::MyPlayer; }, 20.f)) {
        std::printf("no city\n");
        eng::Prefs::close();
        return 1;
    }
    s.run(4.f);  // the start shot swings in behind the car
    eng::GameObject* camera = eng::GameObject::Find("Main Camera");
    if (auto* follow = camera ? camera->GetComponent<CameraMove>() : nullptr) follow->setEnabled(false);
    if (camera) {
        // Beside the car's right flank, where the band went, a little ahead of it.
        const eng::Transform& car = Config::MyPlayer->transform();
        camera->transform().setPosition(car.position() + car.right() * 5.f + car.forward() * 2.f + eng::Vec3(0, 1.8f, 0));
        camera->transform().LookAt(car.position() + eng::Vec3(0, 0.6f, 0));
    }
    s.save("painted-car-city.png");
    eng::Prefs::close();
    return 0;
}
