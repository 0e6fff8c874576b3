// Buying with coins is one transaction: nothing reaches the disk until coins,
// ownership and selection are all written, and an owned item is never charged.
#include <gtest/gtest.h>

#include "../../engine/prefs/TempDir.h"
#include "engine/io/PrefStore.h"
#include "game/core/Config.h"
#include "game/core/ProfileKeys.h"
#include "game/garage/Purchase.h"

namespace {

class Purchase : public ::testing::Test {
protected:
    void SetUp() override {
        Config::ResetToInitialValues();
        eng::Prefs::open(file);
    }
    void TearDown() override {
        eng::Prefs::close();
        Config::ResetToInitialValues();
    }
    // The profile as a crash at this moment would leave it.
    std::unique_ptr<eng::PrefStore> onDisk() { return eng::PrefStore::open(file); }

    TempDir dir;
    std::filesystem::path file = dir.path / "profile.db";
};

TEST_F(Purchase, PaysMarksAndSelectsInOneFlush) {
    struct Case {
        int coins;
        int price;
        int owned;  // mark before
        garage::PurchaseResult result;
        int coinsAfter;
    };
    const Case cases[] = {
        {1000, 400, 0, garage::PurchaseResult::Bought, 600},
        {400, 400, 0, garage::PurchaseResult::Bought, 0},
        {399, 400, 0, garage::PurchaseResult::NotEnoughCoins, 399},
        {1000, 400, 1, garage::PurchaseResult::AlreadyOwned, 1000},  // a second click
        {1000, 400, 2, garage::PurchaseResult::AlreadyOwned, 1000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.coins << " coins, price " << c.price << ", mark " << c.owned);
        const profile::Key<int> mark = profile::tireUnlocked(7);
        Config::COINS = c.coins;
        profile::Set(profile::coins, c.coins);
        profile::Set(mark, c.owned);
        profile::Set(profile::tire, 0);
        profile::Flush();
        bool selected = false;
        const garage::PurchaseResult r = garage::buyWithCoins(c.price, mark, [&] {
            selected = true;
            profile::Set(profile::tire, 7);
            // Everything is written, nothing flushed yet: a crash here keeps both the coins and the old state.
            auto disk = onDisk();
            EXPECT_EQ(disk->getInt("coins"), c.coins);
            EXPECT_EQ(disk->getInt(mark.name), c.owned);
            EXPECT_EQ(disk->getInt("tire"), 0);
        });
        EXPECT_EQ(r, c.result);
        EXPECT_EQ(selected, r == garage::PurchaseResult::Bought);
        EXPECT_EQ(Config::COINS, c.coinsAfter);
        auto disk = onDisk();
        EXPECT_EQ(disk->getInt("coins"), c.coinsAfter);
        EXPECT_EQ(disk->getInt(mark.name), r == garage::PurchaseResult::Bought ? 1 : c.owned);
        EXPECT_EQ(disk->getInt("tire"), r == garage::PurchaseResult::Bought ? 7 : 0);
        EXPECT_FALSE(eng::Prefs::store().hasPendingChanges());
    }
}

}  // namespace
