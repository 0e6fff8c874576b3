// The menu's 3D set at rest: it stops after a while without input, tells the
// frame loop its view stands still, and moves again at once on any input.
#include <functional>

#include "MenuFixture.h"
#include "engine/render/Renderer.h"
#include "game/core/ProfileKeys.h"
#include "game/menu/MenuRest.h"
#include "game/menu/PoseAnimation.h"

namespace menutest {
namespace {

struct Spinner : eng::Behaviour {
    int turns = 0;
    void Update() override { ++turns; }
};

class MenuRestTest : public MenuFixture {
protected:
    void openWithSet() {
        profile::Set(profile::privacyPanelOk, 1);  // the set shows only after the panel's consent
        openMenu();
        GameObject* set = GameObject::Find("my3DModel");
        ASSERT_NE(set, nullptr);
        spinner = GameObject::Create("Turntable", set)->AddComponent<Spinner>();
        figure = GameObject::Create("Figure", set)->AddComponent<PoseAnimation>();
        figure->states = {{"idle", 1.f, true, {}, {}}, {"phonelong", 1.f, false, {}, {}}};
        figure->initialState = "idle";
        rest = GameObject::Find("Menu")->AddComponent<MenuRest>();
        rest->menu = menu();
        rest->set = set;
        rest->movers = {eng::Ref<eng::Behaviour>(spinner), eng::Ref<eng::Behaviour>(figure)};
        rest->figure = figure;
    }
    // Runs frames; true if every one of them marked the view still.
    bool stillFor(int n) {
        bool all = true;
        for (int i = 0; i < n; ++i) {
            all = markedThisFrame() && all;
        }
        return all;
    }
    // Runs frames; true if any of them marked the view still.
    bool anyStill(int n) {
        bool any = false;
        for (int i = 0; i < n; ++i) {
            any = markedThisFrame() || any;
        }
        return any;
    }
    // As the frame loop does: the mark is cleared before the frame.
    bool markedThisFrame() {
        eng::Renderer::takeViewStillMark();
        frames(1);
        return eng::Renderer::takeViewStillMark();
    }
    void restNow() { seconds(MenuRest::kRestAfter + 0.1f); }

    Spinner* spinner = nullptr;
    PoseAnimation* figure = nullptr;
    MenuRest* rest = nullptr;
};

TEST_F(MenuRestTest, TheSetStopsAfterAWhileWithoutInputAndTheViewIsThenStill) {
    openWithSet();
    seconds(MenuRest::kRestAfter - 0.2f);
    EXPECT_FALSE(rest->atRest());
    EXPECT_FALSE(markedThisFrame()) << "a moving set is never still";
    restNow();
    ASSERT_TRUE(rest->atRest());
    EXPECT_FALSE(spinner->enabled());
    EXPECT_FALSE(figure->enabled());
    const int turns = spinner->turns;
    EXPECT_TRUE(stillFor(30));
    EXPECT_EQ(spinner->turns, turns);
}

TEST_F(MenuRestTest, AnyInputSetsItGoingAtOnce) {
    struct Case {
        const char* what;
        std::function<void(eng::InputInjector&)> press, release;
    };
    int finger = -1;
    const Case cases[] = {
        {"a key", [](eng::InputInjector& k) { k.pressKey(eng::Key::Space); },
         [](eng::InputInjector& k) { k.releaseKey(eng::Key::Space); }},
        {"a pointer move", [](eng::InputInjector& k) { k.moveMouse({40, 30}); }, [](eng::InputInjector&) {}},
        {"a click", [](eng::InputInjector& k) { k.pressMouseButton(0, {10, 10}); },
         [](eng::InputInjector& k) { k.releaseMouseButton(0, {10, 10}); }},
        {"a touch", [&finger](eng::InputInjector& k) { finger = k.beginTouch({20, 20}); },
         [&finger](eng::InputInjector& k) { k.endTouch(finger, {20, 20}); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        openWithSet();
        restNow();
        ASSERT_TRUE(rest->atRest());
        c.press(keys);
        EXPECT_FALSE(markedThisFrame()) << "the frame with the input is drawn";
        EXPECT_FALSE(rest->atRest());
        EXPECT_TRUE(spinner->enabled());
        EXPECT_TRUE(figure->enabled());
        c.release(keys);
        frames(1);
        // And it rests again after another quiet while.
        restNow();
        EXPECT_TRUE(rest->atRest());
    }
}

TEST_F(MenuRestTest, TheFiguresIdleAnimationWakesTheSet) {
    openWithSet();
    restNow();
    ASSERT_TRUE(rest->atRest());
    figure->CrossFade("phonelong", 0.03f);  // what ManAnimMenu does on its own timer
    EXPECT_FALSE(markedThisFrame());
    EXPECT_FALSE(rest->atRest());
    EXPECT_TRUE(figure->enabled());
    seconds(MenuRest::kRestAfter - 0.5f);
    EXPECT_FALSE(rest->atRest()) << "the new pose gets its full while";
}

TEST_F(MenuRestTest, TheLoadingScreenNeverRestsAndScreensWithoutTheSetAreStillAtOnce) {
    openWithSet();
    menu()->SelectUi("Option");  // the set is hidden: nothing in 3D is drawn
    EXPECT_TRUE(stillFor(3));
    EXPECT_TRUE(spinner->enabled()) << "nothing to stop";
    menu()->SelectUi("Menu");
    frames(1);
    menu()->prepareCity = [] { return false; };  // stays on the loading screen
    menu()->onClickLoading();
    EXPECT_FALSE(anyStill(int(2 * MenuRest::kRestAfter * 60))) << "its label moves on every few frames";
    EXPECT_FALSE(rest->atRest());
    EXPECT_TRUE(spinner->enabled());
}

}  // namespace
}  // namespace menutest
