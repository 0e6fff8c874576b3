// Which call the dispatcher offers next: the fixed order, its position in the
// saved profile, and what happens when the order or the profile is off.
#include <gtest/gtest.h>

#include "tests/game/missions/DispatchFixture.h"

namespace dispatch_test {
namespace {

// Call 11 is first both in the scene and in the order. It is therefore the expected result for a
// wrapped position as well as for an ID that matches nothing.
class PatroliaOrder : public DispatchFixture {
protected:
    void SetUp() override {
        build({{11, Type::GoA}, {12, Type::Escort}, {13, Type::Checkpoint}}, {11, 12, 13});
    }
};

TEST_F(PatroliaOrder, StoredPositionPicksTheCallAndIsAdvancedByOne) {
    struct Case {
        const char* what;
        bool stored;
        int position;
        int offeredId;
        int storedAfter;
    };
    // A position outside 0..2 counts as 0, and what is stored is the position used plus one. After
    // the last call a 3 stays in the profile and is wrapped at the next read: 3 becomes 0, offers
    // 11 and stores 1.
    const Case cases[] = {
        {"fresh profile", false, 0, 11, 1},
        {"first", true, 0, 11, 1},
        {"middle", true, 1, 12, 2},
        {"last", true, 2, 13, 3},
        {"one past the end wraps", true, 3, 11, 1},
        {"far past the end", true, 7, 11, 1},
        {"negative (damaged profile)", true, -1, 11, 1},
        {"very negative", true, -2147483647, 11, 1},
    };
    for (const Case& c : cases) {
        // The key is removed first so that the fresh profile case reads the default and not a
        // number stored by an earlier test.
        eng::Prefs::DeleteKey(profile::currentMission.name);
        if (c.stored) profile::Set(profile::currentMission, c.position);
        OneRMission* m = patrol->ChoosePredefinedMission();
        ASSERT_NE(m, nullptr) << c.what;
        EXPECT_EQ(m->ID, c.offeredId) << c.what;
        EXPECT_EQ(profile::Get(profile::currentMission), c.storedAfter) << c.what;
    }
}

TEST_F(PatroliaOrder, EveryOfferAdvancesTheOrderWhateverTheAnswer) {
    std::vector<int> ids;
    for (int i = 0; i < 4; ++i) {
        offerNow();
        ASSERT_TRUE(patrol->offerOpen());
        ids.push_back(offered()->ID);
        // Rounds 0 and 2 are refused by the button, 1 and 3 run out. The fourth offer wraps to 11,
        // so the stored position ends at 1.
        if (i % 2 == 0)
            patrol->OnClickRefuseMission();
        else
            seconds(Patrolia::kAcceptSeconds + 0.1f);  // left to time out
        ASSERT_FALSE(patrol->offerOpen());
    }
    EXPECT_EQ(ids, (std::vector<int>{11, 12, 13, 11}));
    EXPECT_EQ(profile::Get(profile::currentMission), 1);
}

TEST_F(PatroliaOrder, AnIdMatchingNoCallOffersTheFirstCall) {
    // Position 0 holds 99, which no call has, so the first call steps in.
    patrol->MissionOrderID = {99, 12};
    OneRMission* m = patrol->ChoosePredefinedMission();
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->ID, 11);
    EXPECT_EQ(patrol->GetMissionFromID(13)->ID, 13);
}

TEST_F(PatroliaOrder, AnEmptyOrderOffersNothingAndTriesAgainLater) {
    patrol->MissionOrderID.clear();
    EXPECT_EQ(patrol->ChoosePredefinedMission(), nullptr);
    // The dispatcher has to live with a null choice: no offer opens and the short retry wait is
    // set, the same one as for an arrest without a suspect.
    offerNow();
    EXPECT_FALSE(patrol->offerOpen());
    EXPECT_EQ(offered(), nullptr);
    EXPECT_FLOAT_EQ(patrol->TimeBeforeMission, Patrolia::kRetryWithoutSuspect);
}

}  // namespace
}  // namespace dispatch_test
