// The rotation of a slot: each refresh moves to the next usable advert,
// passing over this game itself, inactive adverts, a package already shown
// and installed games; slots are found by number, whatever their order.
#include "AdvertFixture.h"

namespace {

using adtest::Ad;
using adtest::slot;

// Checks which advert a slot picks, using slots written straight into a started manager's data.
// lastSlotId is an index into the slot's adverts, and RefreshBanners moves it on to the next
// usable one. GetSlotChar only looks: it counts its last argument from the advert after lastSlotId
// and gives that letter, or 0 when there is none. The letter read after a refresh is therefore one
// step ahead of the index.
class IasRotation : public adtest::ManagerFixture {};

// From index 0 the refresh passes b, which is inactive, and lands on 2. From 2 it goes to 3, and
// the next look wraps past a (this game) and b back to c.
TEST_F(IasRotation, RefreshMovesPastSelfAndInactiveAdverts) {
    IAS_Manager* m = startManager();
    m->advertData.resize(1);
    m->advertData[0].slotInts.push_back(
        slot(1, {{'a', "com.patrolcity.police", true, true}, {'b', "p.b", false}, {'c', "p.c"}, {'d', "p.d"}}));
    IAS_Manager::RefreshBanners(0, 1);
    EXPECT_EQ(m->GetAdSlotData(0, 1)->lastSlotId, 2) << "a refresh lands on c";
    EXPECT_EQ(m->GetSlotChar(0, 1, 0), u'd');
    IAS_Manager::RefreshBanners(0, 1);
    EXPECT_EQ(m->GetAdSlotData(0, 1)->lastSlotId, 3);
    EXPECT_EQ(m->GetSlotChar(0, 1, 0), u'c');
    EXPECT_EQ(m->GetUniqueUsableAdCount(0, 1), 2);
}

TEST_F(IasRotation, TheSamePackageTwiceIsShownOnce) {
    IAS_Manager* m = startManager();
    m->advertData.resize(1);
    m->advertData[0].slotInts.push_back(slot(1, {{'a', "p.x"}, {'b', "p.one"}, {'c', "p.one"}, {'d', "p.two"}}));
    EXPECT_EQ(m->GetSlotChar(0, 1, 0), u'b');
    EXPECT_EQ(m->GetSlotChar(0, 1, 1), u'd') << "c repeats b's package";
    // Packages are counted, not adverts: p.x, p.one and p.two make 3 out of four entries. The
    // advert last shown counts too.
    EXPECT_EQ(m->GetUniqueUsableAdCount(0, 1), 3);
}

TEST_F(IasRotation, InstalledGamesArePassedOverWhileOthersRemain) {
    IAS_Manager* m = startManager();
    m->advertData.resize(1);
    // The three flags after the package are active, self and installed, in that order; here b is
    // installed and is passed over for c.
    m->advertData[0].slotInts.push_back(slot(1, {{'a', "p.a"}, {'b', "p.b", true, false, true}, {'c', "p.c"}}));
    EXPECT_EQ(m->GetSlotChar(0, 1, 0), u'c');
    m->advertData[0].slotInts[0] = slot(1, {{'a', "p.a", true, false, true}, {'b', "p.b", true, false, true}});
    EXPECT_NE(m->GetSlotChar(0, 1, 0), 0) << "with only installed games left, one is still shown";
}

TEST_F(IasRotation, SlotsAreFoundByNumberAndLettersInOrderDespiteGaps) {
    IAS_Manager* m = startManager();
    m->advertData.resize(1);
    // Only slot 2, with letters a and c.
    m->advertData[0].slotInts.push_back(slot(2, {{'a', "p.a"}, {'c', "p.c"}}));
    EXPECT_FALSE(IAS_Manager::IsAdReady(0, 1));
    EXPECT_EQ(m->GetSlotChar(0, 1, 0), 0);
    EXPECT_EQ(m->GetUniqueUsableAdCount(0, 1), 0);
    IAS_Manager::RefreshBanners(0, 1);  // no slot 1: nothing happens
    std::string seen;
    for (int i = 0; i < 4; ++i) {
        // The index starts on a. The first refresh moves it to c, so the next letter is a; the
        // second moves it back to a, so the next is c.
        IAS_Manager::RefreshBanners(0, 2);
        seen += char(m->GetSlotChar(0, 2, 0));
    }
    EXPECT_EQ(seen, "acac");
    EXPECT_EQ(m->GetUniqueUsableAdCount(0, 2), 2);
    m->RefreshActiveAdSlots();  // stops at the missing slot 1 without trouble
}

TEST_F(IasRotation, AnEmptySlotHasNoAdvert) {
    IAS_Manager* m = startManager();
    m->advertData.resize(1);
    // The 1 is the slot's number, not a count. The slot exists but has no adverts, so its index of
    // 0 points at nothing and must not be used to read one.
    m->advertData[0].slotInts.emplace_back(1);
    EXPECT_EQ(m->GetSlotChar(0, 1, 0), 0);
    EXPECT_EQ(m->GetAdData(0, 1, 0), nullptr);
    IAS_Manager::RefreshBanners(0, 1);
    rt.runFrames(3);
    EXPECT_EQ(IAS_Manager::GetAdURL(0, 1), "");
}

TEST_F(IasRotation, BlacklistedSlotsNeverAdvance) {
    IAS_Manager* m = startManager();
    // Set before the refresh, which has to consult it. Without the entry the index would move from
    // 0 to 1.
    m->blacklistedSlots = {1};
    m->advertData.resize(1);
    m->advertData[0].slotInts.push_back(slot(1, {{'a', "p.a"}, {'b', "p.b"}}));
    IAS_Manager::RefreshBanners(0, 1);
    EXPECT_EQ(m->GetAdSlotData(0, 1)->lastSlotId, 0);
}

TEST_F(IasRotation, CustomDataRotatesPlainlyAndLeavesTheLiveDataAlone) {
    IAS_Manager* m = startManager();
    IAS_AdvertData custom(1);
    // The last argument puts the index on b. Offset 0 is then c, and offset 1 wraps round to a.
    custom[0].slotInts.push_back(slot(1, {{'a', "p.a"}, {'b', "p.b"}, {'c', "p.c"}}, 1));
    EXPECT_EQ(m->GetSlotChar(0, 1, 0, &custom), u'c');
    EXPECT_EQ(m->GetSlotChar(0, 1, 1, &custom), u'a');
    EXPECT_EQ(m->GetSlotChar(0, 1, 0), 0) << "the live data is untouched and empty";
}

TEST_F(IasRotation, NewSlotsStartAtRandomWithinTheirAdvertsAndKnownSlotsKeepTheirPlace) {
    IAS_Manager* m = startManager();
    m->advertData.resize(1);
    m->advertData[0].slotInts.push_back(slot(1, {{'a', "p.a"}, {'b', "p.b"}}, 1));
    IAS_AdvertData fresh(1);
    fresh[0].slotInts.push_back(slot(1, {{'a', "p.a"}, {'b', "p.b"}}, 1));
    fresh[0].slotInts.push_back(slot(3, {{'a', "p.a"}, {'b', "p.b"}, {'c', "p.c"}}, 0));
    fresh[0].slotInts.push_back(slot(4, {{'a', "p.a"}}, 0));
    // The start is drawn at random, so one call could pass by luck; fifty make a value out of
    // range likely to show.
    for (int i = 0; i < 50; ++i) {
        m->RandomizeAdSlots(0, fresh);
        EXPECT_EQ(fresh[0].slotInts[0].lastSlotId, 1);
        EXPECT_GE(fresh[0].slotInts[1].lastSlotId, 0);
        // The highest start is two below the number of adverts: three adverts give 0 or 1, not 2.
        // A slot with a single advert stays at 0.
        EXPECT_LE(fresh[0].slotInts[1].lastSlotId, 1);
        EXPECT_EQ(fresh[0].slotInts[2].lastSlotId, 0);
    }
    IAS_AdvertData otherFeed(2);
    m->RandomizeAdSlots(5, otherFeed);  // a feed the data does not have
}

}  // namespace
