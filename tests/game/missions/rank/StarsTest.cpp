// The bonus stars: a pickup pays once per profile and is saved with the
// payout, collected stars stay hidden, missions hide every star, culling
// follows the quality tick in free driving, and the popup says what was found.
#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <string>
#include <vector>

#include "../../../engine/prefs/TempDir.h"
#include "engine/io/PrefStore.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/Runtime.h"
#include "engine/ui/retained/Text.h"
#include "game/core/Config.h"
#include "game/missions/CanvasMission.h"
#include "game/missions/rank/FindBonus.h"
#include "game/missions/rank/StarsMain.h"
#include "game/missions/rank/StarsOne.h"

using eng::GameObject;
using eng::Vec3;

namespace {

// Given to the player's car only. The traffic car stays on layer 0, so the pickup test has one
// collider that may collect and one that may not.
constexpr int kCarLayer = 8;

// A scene with the car on "Player" and three stars under "MainStars" at
// 100 m, 300 m and 500 m from the car along x, with a popup and a burst
// template that the pickup instantiates.
class Stars : public ::testing::Test {
protected:
    // The scene is not built here: each test calls build() itself, so it can first write the saved
    // flags that the stars find at their start.
    void SetUp() override {
        Config::ResetToInitialValues();
        eng::Prefs::open(dir.path / "profile.db");
        rt.addModule(&physics);
    }
    void TearDown() override {
        eng::Prefs::close();
        Config::ResetToInitialValues();
    }

    void build() {
        eng::Runtime::Batch batch;
        car = GameObject::Create("Player");
        car->layer = kCarLayer;
        carBox = car->AddComponent<eng::BoxCollider>();
        GameObject* bystander = GameObject::Create("TrafficCar");
        bystander->layer = 0;
        otherBox = bystander->AddComponent<eng::BoxCollider>();
        GameObject* root = GameObject::Create("MainStars");
        main = root->AddComponent<StarsMain>();
        // The function inside the prefab runs when the popup is instantiated, and it wires both
        // text fields before returning the root. The tests look the instance up as "Popup(Clone)".
        main->FindBonusUi = std::make_shared<eng::Prefab>(eng::Prefab{"test/Popup", [] {
            GameObject* popup = GameObject::Create("Popup");
            auto* bonus = popup->AddComponent<FindBonus>();
            bonus->txtText = GameObject::Create("Text", popup)->AddComponent<eng::ui::Text>();
            bonus->txtText2 = GameObject::Create("Text2", popup)->AddComponent<eng::ui::Text>();
            return popup;
        }});
        // An empty object is enough, because only its existence and position are checked.
        main->balloonExplode = std::make_shared<eng::Prefab>(eng::Prefab{"test/Burst", [] { return GameObject::Create("Burst"); }});
        for (int i = 0; i < 3; ++i) {
            GameObject* s = GameObject::Create("Star " + std::to_string(i + 1), root);
            s->transform().setPosition({100.f + 200.f * float(i), 1.2f, 0.f});
            auto* trigger = s->AddComponent<eng::SphereCollider>();
            trigger->setRadius(2.5f);
            trigger->setTrigger(true);
            auto* star = s->AddComponent<StarsOne>();
            // IDs start at 1 while the vector starts at 0, so stars[1] is saved under the key
            // "star-2".
            star->ID = i + 1;
            stars.push_back(star);
        }
    }
    void frames(int n) { rt.runFrames(n, 1.f / 60); }
    // Opens the file a second time, so the tests read what has reached the disk and not what the
    // running store holds in memory.
    std::unique_ptr<eng::PrefStore> saved() { return eng::PrefStore::open(dir.path / "profile.db"); }
    // Looks at the star's own switch and not at its parents', since hiding is expected on each
    // star itself.
    bool shown(int i) const { return stars[std::size_t(i)]->gameObject()->activeSelf(); }

    TempDir dir;
    eng::Runtime rt;
    eng::PhysicsWorld physics;
    GameObject* car = nullptr;
    eng::BoxCollider* carBox = nullptr;
    eng::BoxCollider* otherBox = nullptr;
    StarsMain* main = nullptr;
    // build() appends to this list, so a test that builds several times must clear it before each
    // build, or the indexes would point at destroyed stars.
    std::vector<StarsOne*> stars;
};

}  // namespace

TEST_F(Stars, APickupPaysOnceAndIsSavedWithItsFlag) {
    // The payout adds 10000 to both coins and rank. Rank is held to 23999: 15000 + 10000 = 25000
    // gives 23999. A negative rank counts as 0 before the payout, so -3000 gives 10000 and not
    // 7000. Coins stop at INT_MAX instead of overflowing.
    const struct {
        const char* what;
        int coins, rank;
        int coinsAfter, rankAfter;
    } cases[] = {
        {"no rank yet", 0, -1, 10000, 10000},
        {"mid ladder", 5000, 9000, 15000, 19000},
        {"past the top rank", 300, 15000, 10300, 23999},
        {"already at the top", 300, 23999, 10300, 23999},
        {"damaged profile, rank far above the ladder", 0, 99999, 10000, 23999},
        {"damaged profile, rank far below", 0, -3000, 10000, 10000},
        {"damaged profile, coins at the limit", INT_MAX - 5, 0, INT_MAX, 10000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The previous row left its pickup in the store. Without this, star 2 would start as
        // collected and the count would start at 1.
        for (const char* key : {"star-2", "findstars", "coins", "rank"}) eng::Prefs::store().deleteKey(key);
        eng::Prefs::Save();
        Config::COINS = c.coins;
        Config::RANK = c.rank;
        stars.clear();
        build();
        // One frame lets the new objects start up before the trigger is called by hand.
        frames(1);
        // The callback is called directly with the car's collider, so no physics contact is needed
        // here; the driving test below covers the real path.
        stars[1]->OnTriggerEnter(*carBox);
        EXPECT_EQ(Config::COINS, c.coinsAfter);
        EXPECT_EQ(Config::RANK, c.rankAfter);
        EXPECT_FALSE(stars[1]->Available);
        EXPECT_FALSE(shown(1));
        // Everything reached the disk together.
        auto disk = saved();
        EXPECT_EQ(disk->getInt("star-2"), 1);
        EXPECT_EQ(disk->getInt("findstars"), 1);
        EXPECT_EQ(disk->getInt("coins"), c.coinsAfter);
        // A missing key would read as -1, which matches no row, so the check also proves that the
        // rank was written.
        EXPECT_EQ(disk->getInt("rank", -1), c.rankAfter);
        // The same star never pays twice.
        stars[1]->OnTriggerEnter(*carBox);
        EXPECT_EQ(Config::COINS, c.coinsAfter);
        EXPECT_EQ(main->findStars, 1);
        // Removes this row's scene by name, so that the next build() does not leave two players or
        // two star roots. The frame after it lets the destruction finish.
        for (const char* name : {"Player", "TrafficCar", "MainStars"}) eng::Destroy(GameObject::FindIncludingInactive(name));
        frames(1);
    }
}

TEST_F(Stars, OnlyThePlayersCarCollectsAStar) {
    build();
    frames(1);
    // The same call with the wrong collider must change nothing; the call with the car's box
    // afterwards shows that the star was still collectable.
    stars[0]->OnTriggerEnter(*otherBox);
    EXPECT_TRUE(stars[0]->Available);
    EXPECT_TRUE(shown(0));
    EXPECT_EQ(Config::COINS, 0);
    stars[0]->OnTriggerEnter(*carBox);
    EXPECT_FALSE(stars[0]->Available);
    EXPECT_EQ(Config::COINS, 10000);
}

TEST_F(Stars, DrivingThroughAStarCollectsItOnce) {
    build();
    auto* body = car->AddComponent<eng::Rigidbody>();
    body->setUseGravity(false);
    // Starts 10 m short of the star at its height. At 10 m/s for 180 frames, which is 3 s, the car
    // covers about 30 m and ends near x = 120, well past the trigger's radius of 2.5 m.
    car->transform().setPosition({90.f, 1.2f, 0.f});
    frames(1);
    body->setVelocity({10.f, 0.f, 0.f});
    frames(180);  // through the star at 100 m and out the other side
    EXPECT_GT(car->transform().position().x, 105.f);
    EXPECT_FALSE(stars[0]->Available);
    // Entering, crossing and leaving the trigger must add up to a single pickup.
    EXPECT_EQ(main->findStars, 1);
    EXPECT_EQ(Config::COINS, 10000);
    EXPECT_EQ(saved()->getInt("star-1"), 1);
}

TEST_F(Stars, AStarCollectedInAnEarlierRunIsHiddenAtTheStartAndNeverCountedAgain) {
    // Written before build(), so the stars find their flags at start-up. The count of 4 does not
    // match the single flag set here, which shows that it comes from its own key and is not worked
    // out from the stars present.
    eng::Prefs::SetInt("star-3", 1);
    eng::Prefs::SetInt("findstars", 4);
    eng::Prefs::Save();
    build();
    frames(1);
    EXPECT_EQ(main->findStars, 4);
    EXPECT_TRUE(stars[0]->Available);
    EXPECT_FALSE(stars[2]->Available);
    EXPECT_FALSE(shown(2));
    // Showing all stars must pass over a collected one.
    main->ActiveAllStars(true);
    EXPECT_FALSE(shown(2));
    // Even a direct trigger call on the hidden star must neither pay nor count.
    stars[2]->OnTriggerEnter(*carBox);
    EXPECT_EQ(main->findStars, 4);
    EXPECT_EQ(Config::COINS, 0);
}

TEST_F(Stars, MissionsHideEveryStarAndFreeDrivingShowsTheOnesLeft) {
    build();
    frames(1);
    stars[0]->OnTriggerEnter(*carBox);  // collected
    // Hides the stars as a mission does. The later call with true must bring back the second and
    // third stars but not the first, which was collected above.
    main->ActiveAllStars(false);
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(shown(i)) << i;
    main->ActiveAllStars(true);
    EXPECT_FALSE(shown(0));
    EXPECT_TRUE(shown(1));
    EXPECT_TRUE(shown(2));
}

TEST_F(Stars, CullingByDistanceRunsOnlyOnQualityTicksInFreeDriving) {
    // With the limit at 200 m, the star at 100 m stays and the one at 300 m goes, but only when
    // the tick comes in free driving. In the other rows both keep the state they had.
    const struct {
        const char* what;
        bool tick;
        int missionStep;
        bool near, far;  // the stars at 100 m and 300 m afterwards (both start shown)
    } cases[] = {
        {"a tick in free driving", true, Config::mstepNone, true, false},
        {"no tick", false, Config::mstepNone, true, true},
        {"a tick during a mission", true, Config::mstepInGame, true, true},
        {"a tick while a mission loads", true, Config::mstepLoading, true, true},
    };
    for (const auto& c : cases) {
        stars.clear();
        build();
        frames(1);
        // Set after the first frame, so every row starts with both stars shown and only the next
        // frame can change them.
        Config::ObjectDistance = 200.f;
        Config::refreshObjectQuality = c.tick;
        Config::MissionStep = c.missionStep;
        frames(1);
        EXPECT_EQ(shown(0), c.near) << c.what;
        EXPECT_EQ(shown(1), c.far) << c.what;
        for (const char* name : {"Player", "TrafficCar", "MainStars"}) eng::Destroy(GameObject::FindIncludingInactive(name));
        // Back to free driving with no tick, so the frame that finishes the destruction starts
        // from neutral settings and so does the next row.
        Config::MissionStep = Config::mstepNone;
        Config::refreshObjectQuality = false;
        frames(1);
    }
}

TEST_F(Stars, CullingShowsStarsComingIntoRangeButNeverACollectedOne) {
    build();
    frames(1);
    stars[0]->OnTriggerEnter(*carBox);
    Config::ObjectDistance = 200.f;
    // Set once and left on, so each of the three single frames that follow can cull again from the
    // car's new position.
    Config::refreshObjectQuality = true;
    frames(1);
    EXPECT_FALSE(shown(1));
    car->transform().setPosition({250.f, 0.f, 0.f});  // 50 m from the second star, 250 m from the third
    frames(1);
    // The collected star is 150 m away, inside the limit of 200 m, and must still stay hidden.
    EXPECT_FALSE(shown(0));
    EXPECT_TRUE(shown(1));
    EXPECT_FALSE(shown(2));
    car->transform().setPosition({420.f, 0.f, 0.f});
    frames(1);
    EXPECT_FALSE(shown(0));
    EXPECT_TRUE(shown(1));  // 120 m
    EXPECT_TRUE(shown(2));  // 80 m
}

TEST_F(Stars, ThePopupSaysWhatWasFoundAndHowManyOfTen) {
    // Left unsaved: the scene reads through the same open store, so the value is seen without
    // going to disk.
    eng::Prefs::SetInt("findstars", 4);
    build();
    frames(1);
    stars[0]->OnTriggerEnter(*carBox);
    frames(1);
    GameObject* popup = GameObject::Find("Popup(Clone)");
    ASSERT_NE(popup, nullptr);
    auto* bonus = popup->GetComponent<FindBonus>();
    // The amount is written with a space between thousands, and the second line counts the new
    // star on top of the 4 stored ones.
    EXPECT_EQ(bonus->txtText->text, "您发现您发现 $10 000");
    EXPECT_EQ(bonus->txtText2->text, "(奖金 : 5 / 10)");
    // The burst goes off a metre above the star.
    GameObject* burst = GameObject::Find("Burst(Clone)");
    ASSERT_NE(burst, nullptr);
    // The star stands at a height of 1.2, so the burst belongs at 2.2.
    EXPECT_LT(glm::length(burst->transform().position() - Vec3(100.f, 2.2f, 0.f)), 1e-4f);
    // The popup stays 8 s.
    rt.runFrames(7 * 60, 1.f / 60);
    EXPECT_NE(GameObject::Find("Popup(Clone)"), nullptr);
    // Brings the popup to 491 frames, about 8.2 s. At the check before it stood at 421 frames,
    // about 7 s, so the two checks bracket its 8 s.
    rt.runFrames(70, 1.f / 60);
    EXPECT_EQ(GameObject::Find("Popup(Clone)"), nullptr);
}

TEST_F(Stars, TheCoinBalanceOnScreenFollowsThePickup) {
    Config::COINS = 2500;
    eng::ui::Text* balance = nullptr;
    {
        // This outer batch also encloses the one inside build(), so the panel and the stars are
        // created as one scene.
        eng::Runtime::Batch batch;
        auto* panel = GameObject::Create("CanvasMission")->AddComponent<CanvasMission>();
        balance = GameObject::Create("TotalCoin", panel->gameObject())->AddComponent<eng::ui::Text>();
        panel->TotalCoin = balance;
        build();
    }
    frames(1);
    stars[2]->OnTriggerEnter(*carBox);
    // No frame runs between the pickup and this check, so the pickup itself must refresh the text.
    // The balance has no gap between thousands, unlike the popup.
    EXPECT_EQ(balance->text, "12500");
}

TEST_F(Stars, AnotherBonusAmountShowsInTheTextAndThePayout) {
    build();
    // Changed before the first frame, so the popup, the coins and the rank all have to use this
    // amount and not a fixed 10000.
    main->GiveCoins = 1234567;
    frames(1);
    stars[1]->OnTriggerEnter(*carBox);
    frames(1);
    auto* bonus = GameObject::Find("Popup(Clone)")->GetComponent<FindBonus>();
    EXPECT_EQ(bonus->txtText->text, "您发现您发现 $1 234 567");
    EXPECT_EQ(bonus->txtText2->text, "(奖金 : 1 / 10)");
    EXPECT_EQ(Config::COINS, 1234567);
    // The rank is held to its top value however large the payout is.
    EXPECT_EQ(Config::RANK, 23999);
}
