// Reading the feed's entries by plain scanning, and the cache file names made
// from them: only ever "IAS_<number><letter>.<ext>" inside the data folder.
#include <gtest/gtest.h>

#include "game/ads/IAS_Feed.h"

namespace {

// Checks the feed's text functions against tables of literal inputs, where each row gives a text
// and the exact result expected. The first four tests call small functions one at a time, with no
// manager, engine or server behind them. Number and letter of a slot id come from separate
// functions, so one can fail while the other still gives a value. The last test hands whole bodies
// to ReadFeed, which reports failure through an error text and success by leaving that text empty.
TEST(IasFeedParse, SlotIdsGiveNumberAndLetter) {
    const struct {
        const char* slotid;
        std::optional<int> number;
        // Empty when there is no usable letter: "1ab" has two after the number and "1A" a capital,
        // yet both still give the number 1.
        std::optional<char16_t> letter;
    } cases[] = {
        {"12b", 12, u'b'},       {"1a", 1, u'a'},         {"1ab", 1, std::nullopt}, {"A1", 1, std::nullopt},
        {"1A", 1, std::nullopt}, {"", std::nullopt, std::nullopt}, {"../1a", 1, u'a'},  {"b", std::nullopt, u'b'},
        {"99999999999a", std::nullopt, u'a'},  // does not fit: refused, not wrapped
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.slotid);
        EXPECT_EQ(ias::ParseSlotInt(c.slotid), c.number);
        EXPECT_EQ(ias::ParseSlotChar(c.slotid), c.letter);
    }
}

// Both '&' and '?' end the package, so "id=com.maker.boat?x=1" gives com.maker.boat. A link
// without "id=" and one with nothing after it give the same empty text.
TEST(IasFeedParse, PackageIsTheTextAfterIdUpToTheNextParameter) {
    const struct {
        const char* adurl;
        const char* package;
    } cases[] = {
        {"market://details?id=com.maker.racer", "com.maker.racer"},
        {"market://details?id=com.maker.racer&referrer=tile&x=1", "com.maker.racer"},
        {"https://store.example/app?id=com.maker.boat?x=1", "com.maker.boat"},
        {"https://store.example/app?id=", ""},
        {"https://store.example/app", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(ias::ParsePackageName(c.adurl), c.package) << c.adurl;
}

// The result keeps its dot and its case, and a query or a stray quote ends it. In "x.?a.png" the
// first dot has no letters after it, so the search goes on to ".png".
TEST(IasFeedParse, PictureExtensionComesFromAfterTheAdvertFolder) {
    const struct {
        const char* imgurl;
        const char* extension;
    } cases[] = {
        {"https://ads.example/uploads/adverts/x.png?v=2", ".png"},
        {"https://ads.example/uploads/adverts/x.jpeg", ".jpeg"},
        {"https://ads.example/uploads/adverts/pic.JPG\"", ".JPG"},
        {"https://ads.example/img.v2/uploads/adverts/x.png", ".png"},  // dots before the folder do not count
        {"https://ads.example/uploads/adverts/x.?a.png", ".png"},      // a bare dot is passed over
        {"https://ads.example/pictures/x.png", ""},
        {"https://ads.example/uploads/adverts/noextension", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(ias::ParsePictureExtension(c.imgurl), c.extension) << c.imgurl;
}

TEST(IasFeedParse, CacheNamesAreBuiltOnlyFromSafeParts) {
    EXPECT_EQ(ias::CacheFileName(1, u'a', ".png"), "1a.png");
    EXPECT_EQ(ias::CacheFileName(12, u'z', ".jpeg"), "12z.jpeg");
    EXPECT_EQ(ias::CacheFilePath("1a.png"), "IAS_1a.png");
    // An empty name is the refusal. Four letters as in ".jpeg" pass and seven do not; a slash, a
    // second dot or a missing first dot is refused as well.
    for (const char* bad : {"", ".", ".toolong", "./x", "..", ".p/g", ".png.", "png"})
        EXPECT_EQ(ias::CacheFileName(1, u'a', bad), "") << bad;
    EXPECT_EQ(ias::CacheFileName(1, u'A', ".png"), "");
    EXPECT_EQ(ias::CacheFileName(-1, u'a', ".png"), "");
}

TEST(IasFeedParse, FeedBodiesThatCannotBeUsedSayWhy) {
    const struct {
        std::string body;
        const char* errorStart;
    } cases[] = {
        {"", "JSON download error! Empty JSON!"},
        {"<html>There was an error</html>", "JSON download error! Serverside system error!"},
        {"not json", "JSON data invalid!"},
        {R"({"slots": "nope"})", "JSON data invalid!"},
        {R"({"slots": []})", "Temp advert data has no slots!"},
        {R"({"containers": []})", "Temp advert data has no slots!"},
    };
    for (const auto& c : cases) {
        const auto r = ias::ReadFeed(c.body);
        // rfind from position 0 can only match at the very start, so this compares the beginning
        // and leaves the rest of the message free to vary.
        EXPECT_EQ(r.error.rfind(c.errorStart, 0), 0u) << c.body << " gave " << r.error;
    }
    std::string big = R"({"slots":[)";
    // The loop includes kMaxFeedEntries itself and so writes one entry too many. The comma goes
    // before each entry but the first, which keeps the JSON valid, so the size is the only ground
    // for refusal.
    for (std::size_t i = 0; i <= ias::kMaxFeedEntries; ++i) big += std::string(i ? "," : "") + R"({"slotid":"1a"})";
    big += "]}";
    EXPECT_EQ(ias::ReadFeed(big).error.rfind("Temp advert data has too many slots!", 0), 0u);

    // The second entry has nothing but its slot id and is still accepted.
    const auto ok = ias::ReadFeed(R"({"slots":[{"slotid":"1a","updatetime":5,"active":true,"adurl":"u","imgurl":"i"},{"slotid":"2a"}]})");
    ASSERT_TRUE(ok.error.empty()) << ok.error;
    ASSERT_EQ(ok.data.slots.size(), 2u);
    EXPECT_EQ(ok.data.slots[0].updatetime, 5);
    EXPECT_FALSE(ok.data.slots[1].adurl.has_value()) << "a missing key is told apart from an empty one";
}

}  // namespace
