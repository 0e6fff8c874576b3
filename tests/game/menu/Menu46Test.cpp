// The menu controller on a reduced menu scene: its screens, the loading
// screen's timing and its one Go, Escape everywhere, the options, the
// totals and badge, the music hand-over.
#include <cmath>
#include <future>
#include <string>

#include "MenuFixture.h"
#include "engine/core/Time.h"
#include "game/core/ProfileKeys.h"

namespace {

using eng::GameObject;
using menutest::MenuFixture;

class Menu : public MenuFixture {};

TEST_F(Menu, EachScreenShowsItsPanelAndBackdrop) {
    const struct {
        const char* ui;
        const char* panel;  // null: no panel
        int backdrop;       // 1, 2, or 0 for unchanged
    } cases[] = {
        {"Menu", "uiMenu", 1},   {"About", "uiAbout", 2},      {"Option", "uiOption", 2}, {"StoryMode", "uiStoryMode", 1},
        {"Ads", "uiAds", 1},     {"Loading", "uiLoading", 2},  {"Pub", nullptr, 2},        {"Quit", nullptr, 2},
        {"None", nullptr, 1},    {"Elsewhere", nullptr, 0},
    };
    const char* panels[] = {"uiMenu", "uiOption", "uiAbout", "uiLoading", "uiAds", "uiStoryMode", "uiPub"};
    openMenu();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ui);
        menu()->SelectUi(c.ui == std::string("Menu") ? "About" : "Menu");  // start from another backdrop
        // Read after the switch above, so for "Elsewhere" it holds the main screen's backdrop, 1,
        // which must survive. The fixture gives background1 an x of 1 and background2 an x of 2,
        // which lets the table's number be compared directly.
        const float before = menu()->background->sprite->rect.x;
        menu()->SelectUi(c.ui);
        EXPECT_EQ(menu()->StepDraw, c.ui);
        // Checks the whole list for each screen, so a panel left open from the previous one fails
        // too. A null panel makes the expected value false for every name.
        for (const char* p : panels) EXPECT_EQ(shown(p), c.panel && std::string(c.panel) == p) << p;
        const float expected = c.backdrop == 0 ? before : float(c.backdrop);
        EXPECT_EQ(menu()->background->sprite->rect.x, expected);
    }
}

TEST_F(Menu, TheShowroomShowsOnlyAfterThePrivacyPanelsConsent) {
    openMenu();
    EXPECT_FALSE(shown("my3DModel"));
    EXPECT_TRUE(shown("IASi6"));
    // The flag is written after the menu has opened, then the main screen is selected again so
    // that SelectUi meets the new value.
    profile::Set(profile::privacyPanelOk, 1);
    menu()->SelectUi("Menu");
    EXPECT_TRUE(shown("my3DModel"));
    menu()->SelectUi("Option");
    EXPECT_FALSE(shown("my3DModel"));
    EXPECT_FALSE(shown("IASi6"));
}

TEST_F(Menu, TheAdvertScreenReturnsToTheMainScreen) {
    openMenu();
    menu()->SelectUi("Ads");
    // 1.4 s is 84 frames and the next 0.2 s adds 12, so the advert has to end between 1.4 and 1.6
    // s after it was selected.
    seconds(1.4f);
    EXPECT_EQ(menu()->StepDraw, "Ads");
    seconds(0.2f);
    EXPECT_EQ(menu()->StepDraw, "Menu");
    // A focus change cuts it short.
    menu()->SelectUi("Ads");
    rt.sendApplicationFocus(false);
    EXPECT_EQ(menu()->StepDraw, "Menu");
    // Runs past the moment the uninterrupted advert would have ended, to show that its timer moves
    // nothing once the focus change has closed it.
    seconds(2);
    EXPECT_EQ(menu()->StepDraw, "Menu");
}

TEST_F(Menu, EscapeOnTheMainScreenGoesToTheQuitStateAndBack) {
    openMenu();
    escape();
    EXPECT_EQ(menu()->StepDraw, "Quit");
    EXPECT_EQ(menu()->background->sprite->rect.x, 2.f);
    EXPECT_FALSE(shown("uiMenu"));
    // The quit state puts up none of these four panels; only the backdrop and the hidden main
    // panel tell it from the main screen.
    for (const char* p : {"uiPubIas", "uiPubQuit", "uiPubQuitYN", "uiPubQuitYNR"}) EXPECT_FALSE(shown(p)) << p;
    escape();
    EXPECT_EQ(menu()->StepDraw, "Menu");
    EXPECT_TRUE(shown("uiMenu"));
    menu()->SelectUi("Option");
    escape();
    EXPECT_EQ(menu()->StepDraw, "Menu");
}

TEST_F(Menu, GoShowsOnlyAfterAtLeastTheMinimumWait) {
    openMenu();
    menu()->onClickLoading();
    EXPECT_TRUE(shown("BtLoading"));
    EXPECT_TRUE(shown("BtHome"));
    EXPECT_FALSE(shown("BtGo"));
    // The stand-in city is built within a few frames; Go still waits.
    for (int frame = 0; frame < int(Menu46::kMinLoadingSeconds * 60.f) - 2; ++frame) {
        // The loop stops two frames short of the minimum to leave room for rounding. The 0.1 s
        // after it is six frames, so Go has to appear within a few frames of the limit.
        frames(1);
        ASSERT_FALSE(shown("BtGo")) << "frame " << frame;
    }
    // The build is already this far along, so it was the clock that held Go back and not the load.
    EXPECT_GT(Menu46::loadingLevel->progress, 0.8f);
    seconds(0.1f);
    EXPECT_TRUE(shown("BtGo"));
    EXPECT_FALSE(shown("BtLoading"));
    EXPECT_EQ(menu()->StepLoading, Menu46::kLoadingReady);
    // A finished load does not switch scenes by itself; the menu stays until onClickPlay.
    EXPECT_EQ(rt.activeSceneName(), "Menu");
}

TEST_F(Menu, TheCityLoadWaitsForItsDataAndGoStillWaitsTheMinimum) {
    openMenu();
    bool prepared = false;
    int asked = 0;
    // Captures by reference, so setting prepared further down changes the answer of the function
    // the menu already holds.
    menu()->prepareCity = [&] {
        ++asked;
        return prepared;
    };
    menu()->onClickLoading();
    frames(30);
    EXPECT_GT(asked, 1) << "asked again each frame of the loading screen";
    EXPECT_EQ(Menu46::loadingLevel, nullptr) << "no scene build before its data are made";
    EXPECT_EQ(GameObject::FindIncludingInactive("CityMarker"), nullptr);
    prepared = true;
    frames(5);
    ASSERT_NE(Menu46::loadingLevel, nullptr);
    EXPECT_GT(Menu46::loadingLevel->progress, 0.8f);
    EXPECT_FALSE(shown("BtGo"));
    // 35 frames of the loading screen have passed already, so a full minimum on top of them is
    // sure to cross the limit.
    seconds(Menu46::kMinLoadingSeconds);
    EXPECT_TRUE(shown("BtGo"));
    EXPECT_EQ(menu()->StepLoading, Menu46::kLoadingReady);
    const int askedWhenReady = asked;
    frames(3);
    EXPECT_EQ(asked, askedWhenReady) << "once loading, the data are not asked for again";
}

TEST_F(Menu, DataStillMissingAfterTheMinimumWaitDoNotHoldTheLoadLonger) {
    openMenu();
    menu()->prepareCity = [] { return false; };
    menu()->onClickLoading();
    // The data never become ready here. The first check falls 0.2 s before the minimum, and the
    // 0.4 s after it lands 0.2 s past, by which time the load must have started without them.
    seconds(Menu46::kMinLoadingSeconds - 0.2f);
    EXPECT_EQ(Menu46::loadingLevel, nullptr);
    seconds(0.4f);
    ASSERT_NE(Menu46::loadingLevel, nullptr) << "the build goes ahead and waits for the data itself";
    frames(5);
    EXPECT_TRUE(shown("BtGo"));
}

// There is no load to drop in this case, because prepareCity never agrees. Home must still put
// StepLoading back to kLoadingNone.
TEST_F(Menu, HomeWhileTheCitysDataAreMadeReturnsToTheMenu) {
    openMenu();
    menu()->prepareCity = [] { return false; };
    menu()->onClickLoading();
    frames(10);
    menu()->onClickPlayAbort();
    frames(2);
    EXPECT_EQ(rt.activeSceneName(), "Menu");
    EXPECT_EQ(Menu46::loadingLevel, nullptr);
    EXPECT_EQ(menu()->StepLoading, Menu46::kLoadingNone);
}

TEST_F(Menu, TheLoadingLabelCyclesItsDots) {
    openMenu();
    menu()->onClickLoading();
    std::vector<std::string> seen;
    for (int i = 0; i < 200; ++i) {
        frames(1);
        const std::string t = menu()->Loading->text;
        // Keeps a text only when it differs from the last one kept, so the list gives the order of
        // the labels whatever number of frames each stays up. Empty text from before the first
        // label is skipped.
        if (!t.empty() && (seen.empty() || seen.back() != t)) seen.push_back(t);
    }
    // The dots run up and back, 1 2 3 2 1 2, rather than jumping from three to one. Only this
    // opening stretch is compared, and the size assertion keeps the iterator below within the
    // list.
    const std::vector<std::string> cycle = {"加载中.", "加载中..", "加载中...", "加载中..", "加载中.", "加载中.."};
    ASSERT_GE(seen.size(), cycle.size());
    EXPECT_EQ(std::vector<std::string>(seen.begin(), seen.begin() + long(cycle.size())), cycle);
}

// Waits until the loading screen offers Go.
void waitForGo(Menu46* m, eng::Runtime& rt) {
    m->onClickLoading();
    // The cap of 600 frames, ten seconds at the fixture's rate, turns a load that never finishes
    // into a failure instead of an endless loop. The helper returns void because the ASSERT macros
    // require it.
    for (int i = 0; i < 600 && m->StepLoading != Menu46::kLoadingReady; ++i) rt.runFrames(1);
    ASSERT_EQ(m->StepLoading, Menu46::kLoadingReady);
}

TEST_F(Menu, GoLaunchesTheCityOnce) {
    openMenu();
    Menu46* m = menu();
    waitForGo(m, rt);
    m->onClickPlay();
    // No frame has run since the press, so the menu still exists and its buttons can be checked
    // before the city replaces it.
    EXPECT_TRUE(shown("BtPleasewait"));
    EXPECT_FALSE(shown("BtGo"));
    EXPECT_FALSE(shown("BtHome"));
    m->onClickPlay();  // a second Go finds no load to use
    frames(2);
    EXPECT_EQ(rt.activeSceneName(), "FreeFlight");
    EXPECT_NE(GameObject::Find("CityMarker"), nullptr);
}

TEST_F(Menu, NothingTakesTheMenuBackOnceTheCityIsLaunching) {
    for (bool byEscape : {true, false}) {
        SCOPED_TRACE(byEscape ? "Escape" : "home button");
        openMenu();
        Menu46* m = menu();
        // The load has to be ready first, otherwise onClickPlay would have nothing to launch and
        // the menu would stay for another reason.
        waitForGo(m, rt);
        m->onClickPlay();
        // Before the city has replaced the menu.
        if (byEscape) keys.pressKey(eng::Key::Escape);
        else m->onClickPlayAbort();
        frames(3);
        // Released only after the frames have run, so the key is down while the launch completes,
        // and up again before the next round opens its menu.
        keys.releaseKey(eng::Key::Escape);
        EXPECT_EQ(rt.activeSceneName(), "FreeFlight");
        EXPECT_EQ(GameObject::Find("Menu"), nullptr);
        EXPECT_NE(GameObject::Find("CityMarker"), nullptr);
    }
}

// Both rounds must end the same way, whether or not Go is on offer: no city objects, no held load,
// and the main screen back.
TEST_F(Menu, EscapeWhileLoadingReturnsToTheMenuAndDropsTheCity) {
    for (bool goShown : {false, true}) {
        SCOPED_TRACE(goShown ? "Go shown" : "still loading");
        openMenu();
        if (goShown) {
            waitForGo(menu(), rt);
        } else {
            menu()->onClickLoading();
            frames(10);
        }
        escape();
        frames(2);
        EXPECT_EQ(rt.activeSceneName(), "Menu");
        EXPECT_EQ(GameObject::Find("CityMarker"), nullptr);
        EXPECT_EQ(Menu46::loadingLevel, nullptr);
        EXPECT_EQ(menu()->StepLoading, Menu46::kLoadingNone);
        EXPECT_EQ(menu()->StepDraw, "Menu");
    }
}

TEST_F(Menu, ADirectStartGoesStraightToLoading) {
    // Set before the menu opens, since the menu acts on the flag while opening and clears it. The
    // flag is therefore good for one passage, and a later return to the menu stays on the main
    // screen.
    Config::DirectStartGame = true;
    openMenu();
    EXPECT_FALSE(Config::DirectStartGame);
    EXPECT_EQ(menu()->StepDraw, "Loading");
    EXPECT_EQ(menu()->StepLoading, Menu46::kLoadingBusy);
    EXPECT_FALSE(Config::StatOnce) << "no statistics on the way through";
}

TEST_F(Menu, ShowsTheTotalsAndTheCoinBalance) {
    // All four values are stored before openMenu, which fills the texts. 12.36 is rounded to 12.4
    // and not cut to 12.3, 30 m/s appears as 120, a factor of 4, and the coins are grouped in
    // threes with spaces.
    Config::DistanceKM = 12.36f;
    Config::MaxSpeed = 30.f;  // m/s, shown times SpeedAdjust
    Config::COINS = 1234567;
    profile::Set(profile::findStars, 3);
    openMenu();
    EXPECT_EQ(menu()->KMtext->text, "总距离 : 12.4 km");
    EXPECT_EQ(menu()->Speedtext->text, "最大速度 : 120 km/h");
    EXPECT_EQ(menu()->Startext->text, "发现金币 : 3 / 10");
    EXPECT_EQ(menu()->StarNbLabel->text, "1 234 567");
}

TEST_F(Menu, TheBadgeShowsTheRankPictureEvenForADamagedRank) {
    // The rows fit one picture per 2000 ranks, counted from 1: 3999 / 2000 + 1 is 2 and 4000 /
    // 2000 + 1 is 3. Negative ranks fall to picture 0 and large ones stop at 12. The fixture's
    // rankPicture returns null outside 0 to 12, so a number beyond that range would leave no
    // sprite to read.
    const struct {
        int rank, picture;
    } cases[] = {{-1, 0}, {0, 1}, {3999, 2}, {4000, 3}, {23999, 12}, {500000, 12}, {-40, 0}};
    for (const auto& c : cases) {
        Config::RANK = c.rank;
        openMenu();
        EXPECT_EQ(menu()->Rank->sprite->rect.x, float(c.picture)) << c.rank;
    }
}

// The pair 1999 and 2000 pins the threshold, and the third row shows that an earlier rating
// overrides a sufficient rank.
TEST_F(Menu, TheRatePromptFlagNeedsARankAndNoRatingYet) {
    const struct {
        int rank, alreadyRated;
        bool showRate;
    } cases[] = {{1999, 0, false}, {2000, 0, true}, {2000, 1, false}, {23999, 0, true}};
    for (const auto& c : cases) {
        Config::RANK = c.rank;
        profile::Set(profile::alreadyRate, c.alreadyRated);
        openMenu();
        EXPECT_EQ(menu()->showRate, c.showRate) << c.rank << "/" << c.alreadyRated;
    }
}

TEST_F(Menu, TheOptionsStartAsSavedAndSaveTheirChange) {
    Config::muteAll = false;
    Config::leftHand = true;
    openMenu();
    // The sound toggle works as a mute switch: on means muteAll is set and the listener paused, so
    // a saved muteAll of false shows it off.
    EXPECT_FALSE(menu()->optSound->isOn());
    EXPECT_TRUE(menu()->optLefthand->isOn());
    EXPECT_FALSE(eng::Prefs::HasKey("muteall")) << "showing the saved value writes nothing";

    menu()->optSound->setIsOn(true);
    // The fixture connects no callback to the toggle, so the test changes its state and then calls
    // the handler itself.
    menu()->onClickOptionSound();
    EXPECT_TRUE(Config::muteAll);
    EXPECT_EQ(eng::Prefs::GetInt("muteall"), 1);
    EXPECT_TRUE(eng::AudioListener::isPaused());
    menu()->optSound->setIsOn(false);
    menu()->onClickOptionSound();
    EXPECT_FALSE(eng::AudioListener::isPaused());

    menu()->optLefthand->setIsOn(false);
    menu()->onClickOptionLefthand();
    EXPECT_FALSE(Config::leftHand);
    EXPECT_EQ(eng::Prefs::GetInt("lefthand"), 1 - 1);
}

TEST_F(Menu, ResumingFromThePauseKeepsMutedAudioPaused) {
    Config::muteAll = true;
    openMenu();
    // Lifts the pause that opening the muted menu may have set, so the final check can only pass
    // through the handling of the pause and resume calls.
    eng::AudioListener::setPause(false);
    rt.sendApplicationPause(true);
    rt.sendApplicationPause(false);
    EXPECT_TRUE(eng::AudioListener::isPaused());
}

TEST_F(Menu, TheMusicResumesWithinItsClip) {
    // The clip lasts 2 s, so a stored 4.25 s wraps round twice to 0.25. Negative, NaN and infinite
    // values have no place in the clip and start it from 0.
    const struct {
        float audioTime, expected;
    } cases[] = {{0.5f, 0.5f}, {menutest::kMusicSeconds * 2.f + 0.25f, 0.25f}, {-3.f, 0.f}, {NAN, 0.f}, {INFINITY, 0.f}};
    for (const auto& c : cases) {
        EXPECT_NEAR(Menu46::MusicResumeTime(c.audioTime, menutest::kMusicSeconds), c.expected, 1e-4f) << c.audioTime;
        Config::AudioTime = c.audioTime;
        // Loads without running frames, unlike openMenu, so the position is read before playback
        // has carried it away from the resume point.
        rt.loadSceneNow("Menu");
        eng::AudioSource* music = GameObject::Find("Menu")->GetComponent<eng::AudioSource>();
        EXPECT_TRUE(music->isPlaying());
        EXPECT_NEAR(music->time(), c.expected, 0.05f) << c.audioTime;
    }
}

TEST_F(Menu, LeavingKeepsTheMusicPositionForTheNextScene) {
    Config::AudioTime = 0.75f;
    openMenu();
    menu()->onClickGarage();
    // openMenu plays two frames, about 0.03 s, which the tolerance covers. The position is stored
    // during the click itself, while the scene changes only in the next frame.
    EXPECT_NEAR(Config::AudioTime, 0.75f, 0.1f);
    EXPECT_EQ(menu()->StepDraw, "None");
    frames(1);
    EXPECT_EQ(rt.activeSceneName(), "Garage");
}

TEST_F(Menu, MutedMusicDoesNotStart) {
    Config::muteMusic = true;
    openMenu();
    EXPECT_FALSE(GameObject::Find("Menu")->GetComponent<eng::AudioSource>()->isPlaying());
}

// Music still being made starts on the first frame it is ready, where the
// other scene left it; leaving before then leaves it silent.
TEST_F(Menu, MusicStillBeingMadeStartsWhenReadyUnlessTheMenuWasLeft) {
    for (const bool leaveFirst : {false, true}) {
        SCOPED_TRACE(leaveFirst ? "play pressed first" : "stays on the menu");
        Config::AudioTime = 0.5f;
        openMenu();
        eng::AudioSource* music = GameObject::Find("Menu")->GetComponent<eng::AudioSource>();
        // Opening the menu has already started the fixture's clip, so it is stopped before the
        // slow one takes its place.
        music->Stop();
        std::promise<void> release;
        // The worker blocks on this future until release is fulfilled, which lets the test decide
        // when the samples exist. It is shared because a shared_future can be copied along with
        // the lambda, which a plain future cannot.
        std::shared_future<void> released = release.get_future().share();
        const auto frames8k = std::size_t(menutest::kMusicSeconds * 8000);
        music->clip = eng::AudioClip::fromFloatInBackground("slow music", 1, 8000, frames8k, [released, frames8k] {
            released.wait();
            return std::vector<float>(frames8k, 0.1f);
        });
        // Enabling the menu again makes it look at the music afresh, this time with a clip whose
        // samples are not there yet.
        menu()->setEnabled(false);
        menu()->setEnabled(true);  // as when the menu opens
        frames(3);
        EXPECT_FALSE(music->isPlaying()) << "not before its samples exist";
        if (leaveFirst) menu()->onClickLoading();
        // Comes after the silence check. The pcm() call then waits for the worker, so the single
        // frame that follows is sure to find the samples ready.
        release.set_value();
        (void)music->clip->pcm();  // the worker is done
        frames(1);
        EXPECT_EQ(music->isPlaying(), !leaveFirst);
        if (!leaveFirst) {
            EXPECT_NEAR(music->time(), 0.5f, 0.05f);
        }
        // loadingLevel is static and outlives the scene, so whatever the loading press began is
        // dropped before another menu opens.
        Menu46::loadingLevel.reset();
    }
}

}  // namespace
