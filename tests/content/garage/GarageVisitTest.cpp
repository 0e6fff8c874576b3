// A player's visit to the garage through the real scene: browsing the ten
// cars, the locks, buying a car with coins, what is selected for the city,
// and a damaged or stale profile.
#include <fstream>

#include "tests/content/garage/GarageSceneFixture.h"

namespace garage_test {
namespace {

TEST_F(GarageScene, BrowsesAllTenCarsEachItsOwnAndStopsAtBothEnds) {
    visit();
    std::vector<std::string> ids;
    for (int n = 1; n <= CamGarage::kCarCount; ++n) {
        if (n > 1) tap("BtNext");
        ASSERT_EQ(garage().currentCar, n - 1);
        CarInfo* info = shown();
        ASSERT_NE(info, nullptr) << "car " << n;
        EXPECT_EQ(info->ID, "Car" + std::to_string(n));
        ids.push_back(info->ID);
        // Only the shown car stands on the stage once the swap is over.
        int active = 0;
        for (const auto& car : garage().allCars) active += car && car->activeInHierarchy();
        EXPECT_EQ(active, 1) << "car " << n;
        EXPECT_EQ(garage().allCars[std::size_t(n - 1)]->transform().localScale(), eng::Vec3(1));
        // Its dot is the lit one.
        for (int d = 0; d < CamGarage::kCarCount; ++d)
            EXPECT_EQ(garage().allPoints[std::size_t(d)]->sprite, d == n - 1 ? garage().pointOn : garage().pointOff);
    }
    tap("BtNext");
    EXPECT_EQ(garage().currentCar, 9);
    for (int i = 0; i < 12; ++i) tap("BtPrev");
    EXPECT_EQ(garage().currentCar, 0);
    // A fresh profile owns only the free first car, so browsing never changed the selection.
    EXPECT_EQ(Config::CAR, 1);
    EXPECT_EQ(savedInt("car"), 1);
}

TEST_F(GarageScene, ASecondPressDuringTheSwapIsIgnored) {
    visit();
    ASSERT_TRUE(ui.tap("BtNext"));
    run(2);
    ASSERT_TRUE(ui.tap("BtNext"));
    seconds(0.5f);
    EXPECT_EQ(garage().currentCar, 1);
}

TEST_F(GarageScene, UnlockingAPricedCarWithCoins) {
    struct Case {
        int coins;
        bool bought;
        int coinsAfter;
        const char* shownCoins;
    };
    // Car 3 costs 1 500 coins.
    const Case cases[] = {{2000, true, 500, "500"}, {1500, true, 0, "0"}, {1499, false, 1499, "1 499"}, {0, false, 0, "0"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.coins);
        freshProfile("coins-" + std::to_string(c.coins) + ".db");
        profile::Set(profile::coins, c.coins);
        profile::Flush();
        visit();
        browseTo(3);
        ASSERT_EQ(shown()->ID, "Car3");
        ASSERT_TRUE(visible("BtUnlock"));
        EXPECT_TRUE(visible("PriceLock"));
        EXPECT_EQ(text("Price"), "1 500");
        tap("BtUnlock");
        EXPECT_EQ(Config::COINS, c.coinsAfter);
        EXPECT_EQ(text("Coins"), c.shownCoins);
        EXPECT_EQ(savedInt("coins"), c.coinsAfter);
        EXPECT_EQ(savedInt("iap-Car3"), c.bought ? 1 : 0);
        EXPECT_EQ(Config::CAR, c.bought ? 3 : 1);
        EXPECT_EQ(savedInt("car"), c.bought ? 3 : 1);
        EXPECT_EQ(visible("BtPlay"), c.bought);
        EXPECT_EQ(visible("BtUnlock"), !c.bought);
        EXPECT_EQ(toast(), c.bought ? "汽车未上锁 !" : "您没有足够的金币");
        if (c.bought) {
            // A second click on the same car (a double tap) charges nothing more.
            garage().clickUnlockCar();
            run(2);
            EXPECT_EQ(Config::COINS, c.coinsAfter);
            EXPECT_EQ(savedInt("coins"), c.coinsAfter);
        }
    }
}

TEST_F(GarageScene, BrowsingSelectsTheLastUnlockedCarForTheCity) {
    profile::Set(profile::coins, 5000);
    profile::Set(profile::carUnlocked("Car2"), 1);
    profile::Flush();
    visit();
    browseTo(2);
    EXPECT_EQ(Config::CAR, 2);
    browseTo(3);  // for sale: the selection stays on car 2
    EXPECT_EQ(Config::CAR, 2);
    EXPECT_EQ(savedInt("car"), 2);
    // Play from here drives car 2, straight into the city.
    ASSERT_TRUE(visible("BtUnlock"));
    tap("BtPrev");
    ASSERT_TRUE(visible("BtPlay"));
    // The menu takes the request and clears it as it loads, so look before the next frame.
    garage().clickBack(1);
    EXPECT_TRUE(Config::DirectStartGame);
    run(2);
    EXPECT_EQ(rt.activeSceneName(), "Menu");
    EXPECT_EQ(Config::CAR, 2);
}

TEST_F(GarageScene, CarsThatAreNeverSoldAndCarsThatWait) {
    visit();
    // Car numbers 5, 7, 8, 9 and 10 are never price-locked; in this garage they wait for days instead.
    for (int n = 1; n <= CamGarage::kCarCount; ++n) {
        browseTo(n);
        const garage::CarLock& lock = garage().shownLock();
        if (garage::neverPriceLocked(n - 1)) {
            EXPECT_NE(lock.state, garage::LockState::PriceLocked) << n;
        }
        EXPECT_EQ(lock.state == garage::LockState::TimeLocked, shown()->TimeToUnlock) << n;
        EXPECT_EQ(visible("TimeLock"), lock.state == garage::LockState::TimeLocked) << n;
        EXPECT_EQ(visible("PriceLock"), lock.state == garage::LockState::PriceLocked) << n;
        // The tabs to the other views open only for a car the player may use.
        EXPECT_EQ(garage().viewMoveTireBT->interactable, lock.state == garage::LockState::Unlocked) << n;
    }
}

TEST_F(GarageScene, TheTimeLockOpensOnlyAfterItsDayHasPassedAndStaysOpen) {
    // Car 5 waits one day from the first visit; the first visit was a day ago, less 3 s.
    profile::Set(profile::secFirstLaunch, garage::formatSeconds(now - kDay + 3));
    profile::Flush();
    visit();
    browseTo(5);
    ASSERT_EQ(garage().shownLock().state, garage::LockState::TimeLocked);
    EXPECT_EQ(text("Countdown"), "0h 00m 03s");
    // At exactly one day it is still locked; the countdown opens it once the day is over.
    for (int s = 0; s < 3; ++s) {
        now += 1;
        seconds(1.f);
    }
    EXPECT_EQ(text("Countdown"), "0h 00m 00s");
    now += 1;
    seconds(1.2f);
    EXPECT_EQ(garage().shownLock().state, garage::LockState::Unlocked);
    EXPECT_TRUE(visible("BtPlay"));
    EXPECT_EQ(Config::CAR, 5);
    EXPECT_EQ(savedInt("iap-Car5"), 1);
    // The clock set back two days later does not lock it again.
    now -= 2 * kDay;
    browseTo(4);
    browseTo(5);
    EXPECT_EQ(garage().shownLock().state, garage::LockState::Unlocked);
}

TEST_F(GarageScene, AClockSetBackNeverOpensACarEarly) {
    visit();  // the first visit: now
    now -= 365 * kDay;
    browseTo(5);
    ASSERT_EQ(garage().shownLock().state, garage::LockState::TimeLocked);
    // The whole day still to wait, never more and never garbage.
    EXPECT_EQ(text("Countdown"), "24h 00m 00s");
}

TEST_F(GarageScene, TheFirstVisitTimeIsKeptAcrossVisits) {
    visit();
    const std::string stored = profile::Get(profile::secFirstLaunch);
    ASSERT_EQ(garage::parseSeconds(stored).value_or(-1), kSomeDay);
    // The next visit, an hour later, counts from the first one.
    now += 3600;
    visit();
    EXPECT_EQ(profile::Get(profile::secFirstLaunch), stored);
    browseTo(5);
    EXPECT_EQ(text("Countdown"), "23h 00m 00s");
}

TEST_F(GarageScene, AnUnusableFirstVisitTimeCountsFromNow) {
    struct Case {
        const char* stored;
        const char* countdown;  // car 5
        bool rewritten;
    };
    const Case cases[] = {
        {"0", "24h 00m 00s", true},         {"", "24h 00m 00s", true},
        {"soon", "24h 00m 00s", true},      {"nan", "24h 00m 00s", true},
        {"inf", "24h 00m 00s", true},       {"1e999", "24h 00m 00s", true},
        {"446947200,5", "24h 00m 00s", true},  // a decimal comma from another locale
        {"446990400", "24h 00m 00s", false},   // half a day in the future: kept, counted as now
        {"446904000", "12h 00m 00s", false},   // half a day ago
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        profile::Set(profile::secFirstLaunch, c.stored);
        profile::Flush();
        visit();
        browseTo(5);
        EXPECT_EQ(text("Countdown"), c.countdown);
        if (c.rewritten) EXPECT_EQ(profile::Get(profile::secFirstLaunch), garage::formatSeconds(now));
        else EXPECT_EQ(profile::Get(profile::secFirstLaunch), c.stored);
    }
}

TEST_F(GarageScene, ASavedCarNumberWithoutACarShowsCarOne) {
    for (int stored : {0, 11, -3, 1000}) {
        SCOPED_TRACE(stored);
        Config::isInitailzed = false;  // start-up reads the profile again
        profile::Set(profile::car, stored);
        profile::Flush();
        visit();
        EXPECT_EQ(garage().currentCar, 0);
        EXPECT_EQ(shown()->ID, "Car1");
        EXPECT_EQ(Config::CAR, 1);
        EXPECT_EQ(savedInt("car"), 1);
    }
}

TEST_F(GarageScene, BrowsingOntoACarNotLoadedYetStaysOnTheShownCar) {
    rt.loadSceneNow("Garage");
    run(1);  // the first frame: only the shown car exists
    ASSERT_FALSE(garage().allCars[1]);
    garage().NextCar();
    EXPECT_EQ(garage().currentCar, 0);
    EXPECT_EQ(garage().carStep, 0);
    garage().updateCarInfo();
    EXPECT_EQ(shown()->ID, "Car1");
    run(2);
    tap("BtNext");
    EXPECT_EQ(shown()->ID, "Car2");
}

TEST_F(GarageScene, AMissingTyreAssetKeepsTheWheels) {
    profile::Set(profile::tire, 99);
    profile::Flush();
    visit();
    for (const auto& mount : shown()->wheels) {
        ASSERT_TRUE(mount);
        EXPECT_EQ(mount->transform().childCount(), 1);
    }
    garage().ChangeTire(2);
    run(1);
    garage().ChangeTire(99);
    run(1);
    for (const auto& mount : shown()->wheels) {
        ASSERT_EQ(mount->transform().childCount(), 1);
        EXPECT_EQ(mount->transform().GetChild(0)->gameObject()->name, "Tire2(Clone)");
    }
}

TEST_F(GarageScene, TyresOnTheRightAreMirroredAndFollowTheSelection) {
    profile::Set(profile::tire, 3);
    profile::Flush();
    visit();
    for (const auto& mount : shown()->wheels) {
        eng::Transform* tyre = mount->transform().GetChild(0);
        EXPECT_EQ(tyre->gameObject()->name, "Tire3(Clone)");
        EXPECT_EQ(tyre->localScale().x < 0, mount->transform().localPosition().x > 0);
    }
}

TEST_F(GarageScene, ADamagedPaintFileGivesTheFactoryPaintAndIsKeptAside) {
    std::ofstream(dir.path / "Car1.jpg", std::ios::binary) << "\xff\xd8\xff\xe0 not really a picture";
    visit();
    CarInfo* info = shown();
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->bodyMaterial()->mainTexture, info->MainTexture->mainTexture);
    EXPECT_FALSE(std::filesystem::exists(dir.path / "Car1.jpg"));
    EXPECT_TRUE(std::filesystem::exists(dir.path / "Car1.jpg.damaged-1"));
}

TEST_F(GarageScene, BackLeavesAViewFirstThenTheGarage) {
    visit();
    tap("BtViewTire", 1.f);
    EXPECT_EQ(garage().StepView, 1);
    inject.pressKey(eng::Key::Escape);
    run(2);
    inject.releaseKey(eng::Key::Escape);
    seconds(1.f);
    EXPECT_EQ(garage().StepView, 0);
    EXPECT_EQ(rt.activeSceneName(), "Garage");
    tap("BtBack", 0.1f);
    EXPECT_EQ(rt.activeSceneName(), "Menu");
    EXPECT_FALSE(Config::DirectStartGame);
}

TEST_F(GarageScene, TheRateButtonWorksUntilThePlayerHasRated) {
    eng::UrlRecorder links;
    visit();
    eng::GameObject* rate = eng::GameObject::Find("BtRate");
    ASSERT_NE(rate, nullptr);
    EXPECT_TRUE(rate->GetComponent<eng::ui::Button>()->interactable);
    tap("BtRate");
    EXPECT_EQ(savedInt("already_rate"), 1);
    ASSERT_EQ(links.requested().size(), 1u);
    EXPECT_EQ(links.requested()[0], "market://details?id=" + Config::BundleID);
    visit();
    EXPECT_FALSE(eng::GameObject::Find("BtRate")->GetComponent<eng::ui::Button>()->interactable);
}

}  // namespace
}  // namespace garage_test
