/*
 * Registers three scenes under the names the menu loads, each built by a plain function, and gives
 * tests the calls to open the menu, step frames and press Escape. Config, Settings, Prefs, the
 * listener's pause and Menu46::loadingLevel are global state that outlasts a test, so SetUp and
 * TearDown both put them back. Opening the menu builds its objects anew, so a Menu46 pointer taken
 * earlier must be fetched again with menu(). Time passes through rt.runFrames, counted as 60
 * frames to the second.
 */
#pragma once
// A menu scene reduced to what the menu controller touches: its screens as
// plain objects, the loading-screen buttons, the texts, the two toggles, a
// backdrop with two told-apart pictures, a short music clip, and a cheap
// stand-in for the city it loads.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "../../engine/prefs/TempDir.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/input/InputInjector.h"
#include "engine/input/InputSystem.h"
#include "engine/io/PrefStore.h"
#include "engine/io/Settings.h"
#include "engine/scene/Runtime.h"
#include "engine/ui/retained/Canvas.h"
#include "engine/ui/retained/Image.h"
#include "engine/ui/retained/RectTransform.h"
#include "engine/ui/retained/Text.h"
#include "engine/ui/retained/Toggle.h"
#include "game/core/Config.h"
#include "game/menu/Menu46.h"

namespace menutest {

using eng::GameObject;

inline constexpr float kMusicSeconds = 2.f;

inline std::shared_ptr<eng::AudioClip> musicClip() {
    // One channel at 8000 samples a second for 2 s makes 16000 samples, so the clip's length
    // equals kMusicSeconds, which the resume tests wrap against.
    std::vector<float> samples(std::size_t(kMusicSeconds * 8000), 0.f);
    for (std::size_t i = 0; i < samples.size(); ++i) samples[i] = 0.2f * std::sin(float(i) * 0.3f);
    return eng::AudioClip::fromFloat("music", 1, 8000, samples);
}

// The rank pictures, told apart by their rectangles.
inline std::shared_ptr<eng::ui::Sprite> rankPicture(int number) {
    // The number becomes the rectangle's x, which a test can read back from the badge. Outside 0
    // to 12 there is no picture and the result is null.
    return number >= 0 && number < 13 ? eng::ui::Sprite::Create(nullptr, {float(number), 0, 1, 1}) : nullptr;
}

inline void buildMenu() {
    GameObject* control = GameObject::Create("Menu");
    auto* music = control->AddComponent<eng::AudioSource>();
    music->clip = musicClip();
    music->loop = true;
    // Off, so that music heard in a test was started by the menu and not by the source itself.
    music->playOnAwake = false;
    auto* m = control->AddComponent<Menu46>();
    GameObject* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<eng::ui::Canvas>();
    // Every object hangs under the canvas, so shown() depends on the canvas being active as well
    // as the object.
    auto screen = [&](const char* name) { return GameObject::Create(name, canvas); };
    m->uiMenu = screen("uiMenu");
    m->uiOption = screen("uiOption");
    m->uiAbout = screen("uiAbout");
    m->uiLoading = screen("uiLoading");
    m->uiAds = screen("uiAds");
    m->uiStoryMode = screen("uiStoryMode");
    m->uiPub = screen("uiPub");
    m->uiPubIas = screen("uiPubIas");
    m->uiPubQuit = screen("uiPubQuit");
    m->uiPubQuitYN = screen("uiPubQuitYN");
    m->uiPubQuitYNR = screen("uiPubQuitYNR");
    m->IASi6 = screen("IASi6");
    m->IASi6->AddComponent<eng::ui::RectTransform>();
    m->my3DModel = screen("my3DModel");
    m->FPS = screen("FPS");
    for (const char* b : {"BtGo", "BtLoading", "BtHome", "BtPleasewait"}) screen(b);
    m->BtGo = GameObject::Find("BtGo");
    m->BtLoading = GameObject::Find("BtLoading");
    m->BtHome = GameObject::Find("BtHome");
    m->BtPleasewait = GameObject::Find("BtPleasewait");
    auto text = [&](const char* name) { return screen(name)->AddComponent<eng::ui::Text>(); };
    m->KMtext = text("KMtext");
    m->Speedtext = text("Speedtext");
    m->Startext = text("Startext");
    m->StarNbLabel = text("StarNbLabel");
    m->Loading = text("Loading");
    m->optSound = screen("optSound")->AddComponent<eng::ui::Toggle>();
    m->optLefthand = screen("optLefthand")->AddComponent<eng::ui::Toggle>();
    m->background = screen("background")->AddComponent<eng::ui::Image>();
    m->background1 = eng::ui::Sprite::Create(nullptr, {1, 0, 1, 1});
    m->background2 = eng::ui::Sprite::Create(nullptr, {2, 0, 1, 1});
    m->Rank = screen("Rank")->AddComponent<eng::ui::Image>();
    m->rankPicture = rankPicture;
}

class MenuFixture : public ::testing::Test {
protected:
    void SetUp() override {
        Config::ResetToInitialValues();
        Config::isInitailzed = true;
        eng::Settings::clear();
        eng::AudioListener::setPause(false);
        Menu46::loadingLevel.reset();
        // The profile lives in the test's own temporary directory, so a key is absent until this
        // test writes it.
        eng::Prefs::open(dir.path / "profile.db");
        rt.registerScene("Menu", 1, buildMenu);
        rt.registerScene("Garage", 2, [] { GameObject::Create("GarageMarker"); });
        // The marker is the city's only object; finding it tells a test that the scene was really
        // built.
        rt.registerScene("FreeFlight", 3, [] { GameObject::Create("CityMarker"); });
    }
    void TearDown() override {
        Menu46::loadingLevel.reset();
        eng::AudioListener::setPause(false);
        eng::Prefs::close();
        eng::Settings::clear();
        Config::ResetToInitialValues();
    }
    void openMenu(int frames = 2) {
        rt.loadSceneNow("Menu");
        rt.runFrames(frames);
    }
    void frames(int n) { rt.runFrames(n); }
    // Rounds to the nearest whole frame, so float error cannot lose one: 1.4 s gives 84 frames and
    // 0.1 s gives 6.
    void seconds(float s) { rt.runFrames(int(s * 60.f + 0.5f)); }
    void escape() {
        // Holds the key for one frame and leaves it up for another, so two calls in a row count as
        // two presses. Each call therefore advances the scene by two frames.
        keys.pressKey(eng::Key::Escape);
        rt.runFrames(1);
        keys.releaseKey(eng::Key::Escape);
        rt.runFrames(1);
    }
    Menu46* menu() const { return eng::FindObjectOfType<Menu46>(true); }
    static bool shown(const char* name) {
        // The plain Find is not enough here, since the menu hides its screens by deactivating
        // them. A name that does not exist counts as not shown.
        GameObject* g = GameObject::FindIncludingInactive(name);
        return g && g->activeInHierarchy();
    }

    // Members are destroyed in reverse order, so the directory outlasts everything that may use
    // it. keys is built on input and has to stay declared after it.
    TempDir dir;
    eng::Runtime rt;
    eng::AudioSystem audio{eng::AudioSystem::Output::Silent};
    eng::InputSystem input;
    eng::InputInjector keys{input};
};

}  // namespace menutest
