// The shell clicked through from a fresh install to the garage, by mouse and
// by finger, at the places the buttons are drawn: consent, menu, the loading
// screen and Go, the city, its pause menu (quality, controls, resume), the
// main menu again and the garage. What the player changed must be on disk.
#include "ClickSession.h"
#include "engine/audio/AudioListener.h"
#include "engine/io/PrefStore.h"
#include "game/core/ProfileKeys.h"
#include "game/garage/CamGarage.h"
#include "game/ui/ManageGUI.h"

namespace shelltest {
namespace {

class ShellClickThrough : public ClickSession, public ::testing::WithParamInterface<Pointer> {
protected:
    void SetUp() override {
        ClickSession::SetUp();
        pointer = GetParam();
    }
    bool inScene(const char* name, float limit) {
        return waitFor([&] { return rt.activeSceneName() == name; }, limit);
    }
    // The city's pause button is immediate-mode GUI: its rectangle is kept by the control layout.
    [[nodiscard]] bool clickPauseButton() {
        ManageGUI* layout = eng::FindObjectOfType<ManageGUI>();
        if (!layout) return false;
        clickAt(fromTopLeft(layout->rectPause.center()));
        return true;
    }
};

TEST_P(ShellClickThrough, FromAFreshInstallToTheGarage) {
    start("Consent");
    ASSERT_TRUE(shown("ConsentDialog"));
    ASSERT_TRUE(click("Agree"));
    EXPECT_FALSE(shown("ConsentDialog"));
    ASSERT_TRUE(inScene("Menu", 3.f));
    frames(2);
    ASSERT_EQ(menu()->StepDraw, "Menu");

    // Play: the loading screen stays at least its 3.8 s of game time, even
    // when the city is built sooner.
    const float beforePlay = eng::Time::time();
    ASSERT_TRUE(click("Play"));
    ASSERT_TRUE(shown("uiLoading"));
    ASSERT_TRUE(waitFor([] { return shown("BtGo"); }, 60.f)) << "the city never finished loading";
    EXPECT_GE(eng::Time::time() - beforePlay, Menu46::kMinLoadingSeconds);
    EXPECT_EQ(rt.activeSceneName(), "Menu");
    ASSERT_TRUE(click("BtGo"));
    ASSERT_TRUE(inScene("FreeFlight", 5.f));
    frames(5);
    EXPECT_EQ(Config::Step, Config::stepInGameButNotReady) << "the car waits for the first throttle";
    EXPECT_EQ(eng::GameObject::Find("MenuCanvas"), nullptr);

    // Pause, then the three settings of the pause menu.
    ASSERT_TRUE(clickPauseButton());
    ASSERT_EQ(Config::Step, Config::stepPause);
    EXPECT_EQ(eng::Time::timeScale(), 0.f);
    ASSERT_TRUE(shown("PauseBox"));
    ASSERT_EQ(Config::Quality, 0);
    ASSERT_TRUE(click("SliderQuality", "PauseBox", {0.03f, 0.5f}));  // the low end of the strip
    EXPECT_EQ(Config::Quality, -1);
    ASSERT_TRUE(click("CtrlWheel", "PauseBox"));
    EXPECT_EQ(Config::PadMode, 2);
    const bool leftHandBefore = Config::leftHand;
    ASSERT_TRUE(click("OptLefthand", "PauseBox"));
    EXPECT_EQ(Config::leftHand, !leftHandBefore);

    ASSERT_TRUE(click("BtResume", "PauseBox"));
    EXPECT_FALSE(shown("PauseBox"));
    EXPECT_EQ(Config::Step, Config::stepInGameButNotReady);
    frames(30);
    EXPECT_EQ(eng::Time::timeScale(), 1.f);
    const float driving = eng::Time::time();
    frames(6);
    EXPECT_GT(eng::Time::time(), driving) << "game time runs again";

    // Pause again and leave for the main menu, then the garage.
    ASSERT_TRUE(clickPauseButton());
    ASSERT_EQ(Config::Step, Config::stepPause);
    ASSERT_TRUE(click("BtHome", "PauseBox"));
    ASSERT_TRUE(inScene("Menu", 3.f));
    EXPECT_EQ(eng::Time::timeScale(), 1.f);
    frames(2);
    ASSERT_EQ(menu()->StepDraw, "Menu");
    EXPECT_FALSE(eng::AudioListener::isPaused()) << "the pause's audio pause ends with the menu";
    ASSERT_TRUE(click("Garage"));
    ASSERT_TRUE(inScene("Garage", 3.f));
    frames(10);
    EXPECT_NE(eng::FindObjectOfType<CamGarage>(), nullptr);
    // And the garage lets the player out again.
    ASSERT_TRUE(click("BtBack"));
    ASSERT_TRUE(inScene("Menu", 3.f));
    frames(2);
    EXPECT_EQ(menu()->StepDraw, "Menu");

    // The explicitly flushed choices are on disk while the game still runs;
    // the rest once it quits.
    {
        auto disk = eng::PrefStore::open(dir.path / "profile.db");
        ASSERT_TRUE(disk);
        EXPECT_EQ(disk->getInt(profile::quality.name, 99), -1);
        EXPECT_EQ(disk->getInt(profile::pad.name, 99), 2);
    }
    eng::Prefs::close();
    auto disk = eng::PrefStore::open(dir.path / "profile.db");
    ASSERT_TRUE(disk);
    EXPECT_EQ(disk->getInt(profile::leftHand.name, 99), Config::leftHand ? 1 : 0);
    EXPECT_EQ(disk->getInt("YinSi"), 1);
    EXPECT_EQ(disk->getInt("Yinsi"), 1);
}

INSTANTIATE_TEST_SUITE_P(Pointers, ShellClickThrough, ::testing::Values(Pointer::Mouse, Pointer::Finger),
                         [](const ::testing::TestParamInfo<Pointer>& p) { return std::string(nameOf(p.param)); });

}  // namespace
}  // namespace shelltest
