#pragma once
// The real "Garage" scene, headless, with a throw-away profile and data
// folder and a wall clock the test sets: what a player meets on a visit.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "../../engine/prefs/TempDir.h"
#include "content/scenes/GameScenes.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/input/InputInjector.h"
#include "engine/input/InputSystem.h"
#include "engine/io/DataFolder.h"
#include "engine/io/OpenUrl.h"
#include "engine/io/PrefStore.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/Platform.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Assets.h"
#include "engine/scene/Runtime.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/retained/Text.h"
#include "game/core/Config.h"
#include "game/core/ProfileKeys.h"
#include "game/garage/CamGarage.h"
#include "game/garage/CarInfo.h"
#include "game/garage/GarageClock.h"

namespace garage_test {

// 2024-03-01 00:00 UTC, in seconds since 2010.
inline constexpr double kSomeDay = 446947200.0;
inline constexpr double kDay = 86400.0;

// Colours within `tolerance` on each of r, g and b.
inline bool nearColour(const eng::Color& a, const eng::Color& b, float tolerance) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}

// An off-screen GL surface for the scene, for what must be drawn to be read back.
inline bool drawOffscreen(eng::Platform& platform, eng::Runtime& rt) {
    eng::PlatformOptions o;
    o.mode = eng::PlatformMode::Offscreen;
    o.width = 640;
    o.height = 360;
    o.fallBack = false;
    if (!platform.open(o)) return false;
    platform.attach(rt);
    return true;
}

class GarageScene : public ::testing::Test {
protected:
    void SetUp() override {
        Config::ResetToInitialValues();
        eng::Time::setTimeScale(1);
        eng::Screen::set(1280, 720, 96);
        eng::DataFolder::setOverride(dir.path);
        freshProfile("profile.db");
        now = kSomeDay;
        garage::setClockForTests([this] { return now; });
        rt.addModule(&physics);
        content::registerGameScenes(rt);
    }
    void TearDown() override {
        garage::setClockForTests({});
        eng::Prefs::close();
        eng::DataFolder::reset();
        Config::ResetToInitialValues();
    }

    // A new, empty saved profile (the process state starts over too).
    void freshProfile(const std::string& name) {
        profilePath = dir.path / name;
        eng::Prefs::open(profilePath);
        Config::ResetToInitialValues();
    }

    // Loads the garage and lets its first frames run (the remaining cars load one frame in).
    void visit(int frames = 3) {
        rt.loadSceneNow("Garage");
        run(frames);
    }
    void run(int frames) { rt.runFrames(frames, 1.f / 60); }
    void seconds(float s) { run(int(s * 60 + 0.5f)); }
    // Taps a named element and lets a swap or a glide finish.
    void tap(const char* name, float settle = 0.3f) {
        ASSERT_TRUE(ui.tap(name)) << name;
        seconds(settle);
    }

    CamGarage& garage() {
        eng::GameObject* cam = eng::GameObject::Find("Main Camera");
        EXPECT_NE(cam, nullptr);
        return *cam->GetComponent<CamGarage>();
    }
    CarInfo* shown() { return garage().shownCarInfo(); }
    bool visible(const char* name) { return eng::GameObject::Find(name) != nullptr; }
    std::string text(const char* name) {
        eng::GameObject* g = eng::GameObject::Find(name);
        auto* t = g ? g->GetComponent<eng::ui::Text>() : nullptr;
        return t ? t->text : std::string("<missing>");
    }
    std::string toast() { return visible("Toast") && visible("Box") ? text("Message") : std::string(); }
    // What is on disk now, read by a second connection (a crash would leave exactly this).
    int savedInt(const std::string& key, int fallback = 0) {
        eng::Prefs::Save();
        return eng::PrefStore::open(profilePath)->getInt(key, fallback);
    }
    void browseTo(int carNumber) {
        while (garage().currentCar + 1 < carNumber) tap("BtNext");
        while (garage().currentCar + 1 > carNumber) tap("BtPrev");
    }

    TempDir dir;
    std::filesystem::path profilePath;
    double now = kSomeDay;
    eng::Runtime rt;
    eng::PhysicsWorld physics;
    eng::InputSystem input;
    eng::InputInjector inject{input};
    eng::UiSystem ui;
};

}  // namespace garage_test
