// The shell as a player goes through it, by taps and the back key: consent
// on the first start, the menu, the loading screen and Go into the city.
#include "ShellFixture.h"
#include "engine/io/PrefStore.h"
#include "engine/scene/Scene.h"
#include "engine/ui/retained/Button.h"
#include "engine/ui/retained/Canvas.h"

namespace {

TEST_F(Shell, FromTheConsentScreenIntoTheCity) {
    start("Consent");
    ASSERT_TRUE(shown("ConsentDialog"));
    tap("Agree");
    EXPECT_FALSE(shown("ConsentDialog"));
    seconds(1.8f);
    EXPECT_EQ(rt.activeSceneName(), "Consent");
    seconds(0.4f);
    ASSERT_EQ(rt.activeSceneName(), "Menu");
    frames(2);
    EXPECT_EQ(menu()->StepDraw, "Menu");
    EXPECT_TRUE(shown("Model3D")) << "both consents were given";

    tap("Play");
    ASSERT_TRUE(shown("uiLoading"));
    int framesOnLoading = 1;  // the frame that handled the tap
    while (!shown("BtGo") && framesOnLoading < 3600) {
        frames(1);
        ++framesOnLoading;
    }
    ASSERT_TRUE(shown("BtGo")) << "the city never finished loading";
    EXPECT_GE(float(framesOnLoading) * kFrame, Menu46::kMinLoadingSeconds - 1e-3f);
    EXPECT_EQ(rt.activeSceneName(), "Menu");

    // Escape in the very frame of Go: too late to go back.
    keys.pressKey(eng::Key::Escape);
    ASSERT_TRUE(ui.tap("BtGo"));
    frames(1);
    keys.releaseKey(eng::Key::Escape);
    frames(2);
    EXPECT_EQ(rt.activeSceneName(), "FreeFlight");
    EXPECT_NE(eng::GameObject::Find("Player"), nullptr);
    EXPECT_EQ(eng::GameObject::Find("MenuCanvas"), nullptr);
}

TEST_F(Shell, LaterStartsGoStraightToTheMenu) {
    eng::Prefs::SetInt("YinSi", 1);
    start("Consent");
    EXPECT_FALSE(shown("ConsentDialog"));
    EXPECT_TRUE(shown("Entering"));
    seconds(2.1f);
    EXPECT_EQ(rt.activeSceneName(), "Menu");
}

TEST_F(Shell, RefusingConsentClosesTheGame) {
    start("Consent");
    tap("Refuse");
    EXPECT_TRUE(rt.quitRequested());
    EXPECT_EQ(eng::Prefs::GetInt("YinSi"), 0);
}

TEST_F(Shell, ThePrivacyPolicyButtonSaysWhenThereIsNoPage) {
    start("Consent");
    tap("PrivacyPolicy");
    EXPECT_TRUE(shown("Notice"));
    EXPECT_TRUE(shown("ConsentDialog"));
}

TEST_F(Shell, TheShowroomWaitsForThePanelsConsent) {
    eng::Prefs::SetInt("YinSi", 1);  // an old consent on the screen only
    start("Menu");
    EXPECT_FALSE(shown("Model3D"));
    EXPECT_TRUE(shown("uiMenu"));
}

TEST_F(Shell, TheMenusScreensAndBackAgain) {
    start("Menu");
    const struct {
        const char* button;
        const char* screen;
    } screens[] = {{"Options", "uiOption"}, {"About", "uiAbout"}, {"StoryMode", "uiStoryMode"}};
    for (const auto& s : screens) {
        tap(s.button);
        EXPECT_TRUE(shown(s.screen)) << s.button;
        EXPECT_FALSE(shown("uiMenu"));
        tap("Back");
        EXPECT_TRUE(shown("uiMenu")) << s.button;
        tap(s.button);
        pressEscape();
        EXPECT_TRUE(shown("uiMenu")) << s.button << " then Escape";
    }
    pressEscape();
    EXPECT_EQ(menu()->StepDraw, "Quit");
    pressEscape();
    EXPECT_EQ(menu()->StepDraw, "Menu");
}

// Escape on the main screen asks before the game ends: Cancel stays, Quit
// saves what the options wrote without a flush and ends the run.
TEST_F(Shell, EscapeOnTheMainScreenAsksBeforeQuitting) {
    start("Menu");
    EXPECT_FALSE(shown("QuitQuestion"));
    pressEscape();
    EXPECT_TRUE(shown("QuitQuestion"));
    tap("BtQuitNo");
    EXPECT_EQ(menu()->StepDraw, "Menu");
    EXPECT_FALSE(shown("QuitQuestion"));
    EXPECT_FALSE(rt.quitRequested());

    tap("Options");
    tap("optLefthand");
    const int lefthand = Config::leftHand ? 1 : 0;
    tap("Back");
    pressEscape();
    ASSERT_TRUE(shown("QuitQuestion"));
    tap("BtQuitYes");
    EXPECT_TRUE(rt.quitRequested());
    eng::Prefs::close();
    eng::Prefs::open(dir.path / "profile.db");
    EXPECT_EQ(eng::Prefs::GetInt("lefthand"), lefthand) << "kept on disk";
}

TEST_F(Shell, TheOptionsAreTappedAndSaved) {
    start("Menu");
    tap("Options");
    tap("optSound");
    EXPECT_TRUE(Config::muteAll);
    EXPECT_EQ(eng::Prefs::GetInt("muteall"), 1);
    tap("optLefthand");
    EXPECT_EQ(eng::Prefs::GetInt("lefthand"), Config::leftHand ? 1 : 0);
    tap("optSound");
    EXPECT_FALSE(Config::muteAll);
}

// The city's canvases exist while it is built behind the loading screen; a
// tap there must reach the loading screen, not the city's buttons.
TEST_F(Shell, TheCityBeingBuiltTakesNoTaps) {
    start("Menu");
    tap("Play");
    for (int i = 0; i < 3600 && !shown("BtGo"); ++i) frames(1);
    ASSERT_TRUE(shown("BtGo"));
    int cityButtons = 0, cityClicks = 0;
    std::vector<eng::ui::Button*> buttons;
    for (eng::ui::Canvas* canvas : eng::ui::Canvas::all()) {
        const eng::Scene* scene = canvas->gameObject()->scene();
        if (!scene || scene->name() != "FreeFlight") continue;
        for (eng::ui::Button* b : canvas->gameObject()->GetComponentsInChildren<eng::ui::Button>()) buttons.push_back(b);
    }
    for (eng::ui::Button* b : buttons) {
        // A tap where a city button will be may land on the loading screen's own
        // Go, which starts the city: stop there, the city is live from then on.
        if (rt.activeSceneName() != "Menu" || menu()->StepLoading == 3) break;
        b->onClick.AddListener([&cityClicks] { ++cityClicks; });
        ui.tap(b->gameObject());
        ++cityButtons;
        frames(1);
    }
    EXPECT_GT(cityButtons, 0) << "the city has buttons to try";
    EXPECT_EQ(cityClicks, 0);
}

TEST_F(Shell, HomeOnTheLoadingScreenReturnsToTheMenu) {
    start("Menu");
    tap("Play");
    seconds(0.5f);
    tap("BtHome");
    frames(2);
    EXPECT_EQ(rt.activeSceneName(), "Menu");
    EXPECT_EQ(menu()->StepDraw, "Menu");
    EXPECT_EQ(eng::GameObject::Find("Player"), nullptr);
}

}  // namespace
