// The achievement celebration: its sound and two volleys of fireworks, its
// end after 12 s or on the close button, the release of the camera lock, and
// the garage button that restores time and saves the totals first.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "../../../engine/prefs/TempDir.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/ClipSynth.h"
#include "engine/core/Time.h"
#include "engine/io/PrefStore.h"
#include "engine/scene/Runtime.h"
#include "game/core/Config.h"
#include "game/core/UIActive.h"
#include "game/missions/dialogs/ManageDialog.h"
#include "game/missions/rank/Achievement.h"

using eng::GameObject;

namespace {

// Counts how often its object was shown: each showing restarts a firework.
class ShowCounter : public eng::Behaviour {
public:
    // Incremented on every enabling, so a count of 2 means the object was hidden and shown again
    // in between.
    int shows = 0;
    void OnEnable() override { ++shows; }
};

// A city scene built afresh for each test, plus a garage scene that only records its own loading.
// The tests drive the celebration by calling celebrate() and then stepping the runtime through
// runUntil().
class Celebration : public ::testing::Test {
protected:
    void SetUp() override {
        // Config is global state, so it is reset on both sides of a test to keep values such as
        // the distance total from leaking into the next one.
        Config::ResetToInitialValues();
        eng::Prefs::open(dir.path / "profile.db");
        rt.registerScene("City", 3, [this] { buildCity(); });
        // The garage builds nothing. It notes that it was loaded and the time scale in force at
        // that moment, which tells whether time was restored before the load and not after it.
        rt.registerScene("Garage", 2, [this] {
            garageLoads += 1;
            garageTimeScale = eng::Time::timeScale();
        });
        // Loading the city runs buildCity(), which sets the dialogs pointer that celebrate()
        // writes through.
        rt.loadSceneNow("City");
    }
    void TearDown() override {
        // The paused test ends with the time scale at 0, and this value is global too.
        eng::Time::setTimeScale(1);
        eng::Prefs::close();
        Config::ResetToInitialValues();
    }
    void buildCity() {
        GameObject* cam = GameObject::Create("Main Camera");
        cam->tag = "MainCamera";
        // The position and angles are far from the defaults, so a celebration that stayed at the
        // origin could not pass the camera-following test.
        cam->transform().setPosition({40, 12, -30});
        cam->transform().setEulerAngles({15, 90, 0});
        GameObject* player = GameObject::Create("Player");
        // The x of 12 is what the garage test reads back as "lastposX".
        player->transform().setPosition({12, 3, 4});
        GameObject* manager = GameObject::Create("GuiManager");
        dialogs = manager->AddComponent<ManageDialog>();
        GameObject* canvas = GameObject::Create("CanvasDialogs", manager);
        canvas->AddComponent<UIActive>();
        canvas->SetActive(false);
    }
    // The celebration as the asset lays it out: fireworks hidden until their turn.
    Achievement* celebrate() {
        // The batch stays open until the function returns, so the fireworks are hidden and their
        // slots filled while it lasts. The counters are expected to read 0 at first, so creating
        // them here must not count as a showing.
        eng::Runtime::Batch batch;
        GameObject* root = GameObject::Create("Achievement");
        sound = root->AddComponent<eng::AudioSource>();
        sound->clip = eng::synthClick();
        sound->playOnAwake = false;
        auto* a = root->AddComponent<Achievement>();
        // Addresses of the three separate reference members, so that the loop can fill them by
        // index.
        eng::Ref<GameObject>* slots[3] = {&a->Firework1, &a->Firework2, &a->Firework3};
        for (int i = 0; i < 3; ++i) {
            GameObject* f = GameObject::Create("Firework" + std::to_string(i + 1), root);
            counters[i] = f->AddComponent<ShowCounter>();
            f->SetActive(false);
            *slots[i] = f;
        }
        dialogs->activeAchievement = true;  // as ShowAchievmentNow leaves it
        return a;
    }
    // Runs until `seconds` of game time have passed since the celebration began.
    void runUntil(float seconds) {
        // The half step absorbs rounding in the summed time. For 0.1 s the checks are 0.025, 0.075
        // and 0.125, which gives exactly two steps; a plain comparison could take one more when
        // the sum lands just under the target.
        while (elapsed_ + 0.5f * kDt < seconds) {
            rt.step(kDt);
            elapsed_ += kDt;
        }
    }

    static constexpr float kDt = 0.05f;
    TempDir dir;
    eng::Runtime rt;
    ManageDialog* dialogs = nullptr;
    eng::AudioSource* sound = nullptr;
    ShowCounter* counters[3] = {};
    int garageLoads = 0;
    // Starts at a value that neither a paused nor a running game has, so a garage that never
    // loaded cannot pass.
    float garageTimeScale = -1;
    // Advanced only by runUntil(); direct calls of rt.step() do not count here.
    float elapsed_ = 0;
};

}  // namespace

TEST_F(Celebration, PlaysItsSoundAndTwoVolleysThenEndsAfterTwelveSeconds) {
    celebrate();
    // The counts are running totals: at 1.35 s the first firework stands at 2 because the second
    // volley has begun. The rows must stay in ascending time, since runUntil() only goes forward.
    const struct {
        float at;
        int shows[3];
    } timeline[] = {
        {0.1f, {0, 0, 0}},  {0.35f, {1, 0, 0}}, {0.65f, {1, 1, 0}},  {0.95f, {1, 1, 1}},
        {1.35f, {2, 1, 1}}, {1.65f, {2, 2, 1}}, {1.95f, {2, 2, 2}},  {11.8f, {2, 2, 2}},
    };
    for (const auto& t : timeline) {
        runUntil(t.at);
        for (int i = 0; i < 3; ++i) EXPECT_EQ(counters[i]->shows, t.shows[i]) << "firework " << i + 1 << " at " << t.at;
        EXPECT_NE(GameObject::Find("Achievement"), nullptr) << t.at;
        if (t.at < 0.2f) {
            EXPECT_TRUE(sound->isPlaying());
        }
    }
    EXPECT_TRUE(dialogs->activeAchievement);
    // Together with the 11.8 s row this brackets the end of the celebration at 12 s.
    runUntil(12.2f);
    EXPECT_EQ(GameObject::Find("Achievement"), nullptr);
    EXPECT_FALSE(dialogs->activeAchievement);  // the camera turns by touch again
}

TEST_F(Celebration, StandsStillWhileTheGameIsPaused) {
    celebrate();
    // Stops between the first firework's turn and the second's, so one showing is still pending
    // when time freezes.
    runUntil(0.3f);
    eng::Time::setTimeScale(0);
    for (int i = 0; i < 400; ++i) rt.step(kDt);  // 20 s of frames
    // The frames stepped would cover more than the whole 12 s, so both the volleys and the end
    // must be measured in scaled time.
    EXPECT_EQ(counters[1]->shows, 0);
    EXPECT_NE(GameObject::Find("Achievement"), nullptr);
}

TEST_F(Celebration, TheCloseButtonEndsItAndReleasesTheCamera) {
    Achievement* a = celebrate();
    runUntil(0.6f);
    a->RetourBT();
    rt.step(kDt);
    EXPECT_EQ(GameObject::Find("Achievement"), nullptr);
    EXPECT_FALSE(dialogs->activeAchievement);
    // Its pending fireworks went with it.
    runUntil(3.f);
    // Closing only ends the celebration; it must not lead to the garage.
    EXPECT_EQ(garageLoads, 0);
}

TEST_F(Celebration, FollowsTheCameraSoTheFireworksBurstInView) {
    celebrate();
    runUntil(0.1f);
    const GameObject* cam = GameObject::Find("Main Camera");
    const GameObject* root = GameObject::Find("Achievement");
    EXPECT_EQ(root->transform().position(), cam->transform().position());
    // A quaternion and its negative describe the same rotation, so the dot product may be 1 or -1
    // and its absolute value is compared.
    EXPECT_NEAR(std::abs(glm::dot(root->transform().rotation(), cam->transform().rotation())), 1.f, 1e-5f);
}

TEST_F(Celebration, TheGarageButtonRestoresTimeAndSavesTheTotalsBeforeLeaving) {
    const struct {
        const char* what;
        float timeScale;
    } cases[] = {{"over the pause menu", 0.f}, {"while driving", 1.f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        garageLoads = 0;
        Achievement* a = celebrate();
        rt.step(kDt);
        // The totals are changed in memory only, so finding them on disk later shows that
        // GarageBT() wrote them.
        Config::DistanceKM = 81.5f;
        Config::MaxSpeed = 27.f;
        eng::Time::setTimeScale(c.timeScale);
        a->GarageBT();
        EXPECT_EQ(eng::Time::timeScale(), 1.f);
        // Saved on disk before the scene changes.
        auto disk = eng::PrefStore::open(dir.path / "profile.db");
        EXPECT_FLOAT_EQ(disk->getFloat("distancekm"), 81.5f);
        EXPECT_FLOAT_EQ(disk->getFloat("maxspeed"), 27.f);
        EXPECT_FLOAT_EQ(disk->getFloat("lastposX"), 12.f);
        // The garage is expected to be loaded once this frame has run.
        rt.step(kDt);
        EXPECT_EQ(garageLoads, 1);
        EXPECT_EQ(garageTimeScale, 1.f);
        // The city is rebuilt for the next row, which renews the player and the dialogs pointer;
        // the clock restarts with it.
        rt.loadSceneNow("City");
        elapsed_ = 0;
    }
}
