#pragma once
// The game's real scenes, headless, with the modules a player's session
// has: physics for the city, input for the back key, the UI for taps.
#include <gtest/gtest.h>

#include <string>

#include "../../engine/prefs/TempDir.h"
#include "content/scenes/GameScenes.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/input/InputInjector.h"
#include "engine/input/InputSystem.h"
#include "engine/io/PrefStore.h"
#include "engine/io/Settings.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"
#include "engine/ui/UiSystem.h"
#include "game/core/Config.h"
#include "game/menu/Menu46.h"

// What every session of the real scenes sets up and tears down, and the
// frame stepping they share; the input each one scripts is its own.
class SceneSession : public ::testing::Test {
protected:
    void SetUp() override {
        Config::ResetToInitialValues();
        eng::Settings::clear();
        Menu46::loadingLevel.reset();
        eng::Screen::set(1280, 720, 96);
        eng::Prefs::open(dir.path / "profile.db");
        rt.addModule(&physics);
        content::registerGameScenes(rt);
    }
    void TearDown() override {
        Menu46::loadingLevel.reset();
        eng::Time::setTimeScale(1);
        eng::Prefs::close();
        eng::Settings::clear();
        Config::ResetToInitialValues();
    }
    void start(const char* scene) {
        rt.loadSceneNow(scene);
        frames(2);
    }
    void frames(int n) { rt.runFrames(n, kFrame); }
    void seconds(float s) { frames(int(s / kFrame + 0.5f)); }
    static bool shown(const char* name) {
        eng::GameObject* g = eng::GameObject::FindIncludingInactive(name);
        return g && g->activeInHierarchy();
    }
    Menu46* menu() const { return eng::FindObjectOfType<Menu46>(true); }

    static constexpr float kFrame = 1.f / 60.f;
    TempDir dir;
    eng::Runtime rt;
    eng::PhysicsWorld physics;
    eng::AudioSystem audio{eng::AudioSystem::Output::Silent};
    eng::InputSystem input;
    eng::UiSystem ui;
};

// Taps by element name and the back key, as the menu tests drive it.
class Shell : public SceneSession {
protected:
    // A player's tap on a named element, then the frame that handles it.
    void tap(const char* name) {
        ASSERT_TRUE(ui.tap(name)) << name;
        frames(1);
    }
    void pressEscape() {
        keys.pressKey(eng::Key::Escape);
        frames(1);
        keys.releaseKey(eng::Key::Escape);
        frames(1);
    }

    eng::InputInjector keys{input};
};
