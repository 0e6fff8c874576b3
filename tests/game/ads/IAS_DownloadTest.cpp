// The whole way from the advert server to a tile: the feed with three slots
// is read, pictures land in the cache, the rotation advances at each
// refresh, and a second start takes state and pictures from the profile and
// the disk instead of downloading them again.
#include "WebAdvertFixture.h"
#include "game/ads/IAS_HandlerCanvas.h"
#include "game/core/ProfileKeys.h"

namespace {

using adtest::entry;
using adtest::pngOfWidth;

class IasDownload : public adtest::WebAdvertFixture {
protected:
    void SetUp() override {
        WebAdvertFixture::SetUp();
        // Slot 1: four games; slot 2: two; slot 3: this game itself, an inactive one, then two more.
        feed = R"({"slots":[)" + entry("1a", "com.maker.one", 10) + "," + entry("1b", "com.maker.two", 10) + "," +
               entry("1c", "com.maker.three", 10) + "," + entry("1d", "com.maker.four", 10) + "," +
               entry("2a", "com.maker.boat", 10) + "," + entry("2b", "com.maker.plane", 10) + "," +
               entry("3a", "com.patrolcity.police", 10) + "," + entry("3b", "com.maker.old", 10, false) + "," +
               entry("3c", "com.maker.bike", 10) + "," + entry("3d", "com.maker.kart", 10) + R"(],"containers":[]})";
        int width = 2;
        for (const char* id : {"1a", "1b", "1c", "1d", "2a", "2b", "3a", "3b", "3c", "3d"}) pictures[id] = pngOfWidth(width++);
        serve();
    }
};

TEST_F(IasDownload, FeedPicturesRotationAndASecondStartFromTheCache) {
    IAS_Manager* m = startManager();
    settle();
    EXPECT_EQ(feedHits, 1);
    ASSERT_EQ(m->advertData.size(), 1u);
    ASSERT_EQ(m->advertData[0].slotInts.size(), 3u);
    // Slot 1 preloads four pictures, the others one; self and inactive ones are never fetched.
    EXPECT_EQ(hits("3a"), 0);
    EXPECT_EQ(hits("3b"), 0);
    for (const char* id : {"1a", "1b", "1c", "1d"}) EXPECT_EQ(hits(id), 1) << id;
    EXPECT_TRUE(IAS_Manager::IsAdReady(0, 1));
    EXPECT_TRUE(IAS_Manager::IsAdReady(0, 2));
    EXPECT_TRUE(IAS_Manager::IsAdReady(0, 3));
    EXPECT_EQ(IAS_Manager::GetAdPackageName(0, 1).rfind("com.maker.", 0), 0u);
    EXPECT_TRUE(std::filesystem::exists(dir.path / "data" / "IAS_1a.png"));
    for (const std::string& f : filesWritten()) EXPECT_EQ(f.rfind("data/IAS_", 0), 0u) << f;

    // The rotation of slot 3 from its first advert: c, then d, then c again.
    m->GetAdSlotData(0, 3)->lastSlotId = 0;
    IAS_Manager::RefreshBanners(0, 3);
    EXPECT_EQ(m->GetAdSlotData(0, 3)->lastSlotId, 2);
    EXPECT_EQ(IAS_Manager::GetAdPackageName(0, 3), "com.maker.kart");
    IAS_Manager::RefreshBanners(0, 3);
    EXPECT_EQ(m->GetAdSlotData(0, 3)->lastSlotId, 3);
    EXPECT_EQ(IAS_Manager::GetAdPackageName(0, 3), "com.maker.bike");
    settle();
    EXPECT_EQ(IAS_Manager::GetAdURL(0, 3), "market://details?id=com.maker.bike&referrer=ias");
    const int before = totalPictureHits();
    ASSERT_FALSE(profile::Get(profile::advertData).empty()) << "saved a few frames after the changes";

    restart();
    web.server.stop();  // the second start has no server at all
    IAS_Manager* again = startManager();
    ASSERT_NE(again, m);
    settle();
    ASSERT_EQ(again->advertData.size(), 1u);
    EXPECT_EQ(again->advertData[0].slotInts.size(), 3u);
    // Advanced once more by the start's refresh of every slot: from d to c.
    EXPECT_EQ(again->GetAdSlotData(0, 3)->lastSlotId, 2);
    EXPECT_TRUE(IAS_Manager::IsAdReady(0, 1)) << "the picture came from the disk";
    EXPECT_TRUE(IAS_Manager::IsAdReady(0, 3));
    EXPECT_EQ(totalPictureHits(), before);
}

TEST_F(IasDownload, ASecondStartWithTheSameFeedDownloadsNoCachedPictureAgain) {
    startManager();
    settle();
    std::map<std::string, int> first;
    {
        std::lock_guard<std::mutex> lock(mutex);
        first = pictureHits;
    }
    restart();
    startManager();
    settle();
    EXPECT_EQ(feedHits, 2);
    // The rotation moved on, so a picture not needed before may come now; none twice.
    for (const auto& [id, n] : first) {
        EXPECT_EQ(n, 1) << id;
        EXPECT_EQ(hits(id), n) << id;
    }
    EXPECT_TRUE(IAS_Manager::IsAdReady(0, 2));
}

TEST_F(IasDownload, ANewerUpdateTimeFetchesThePictureAgain) {
    startManager();
    settle();
    restart();
    {
        std::lock_guard<std::mutex> lock(mutex);
        feed.replace(feed.find(R"("updatetime":10)"), 15, R"("updatetime":11)");  // 1a only
    }
    startManager();
    settle();
    EXPECT_EQ(hits("1a"), 2);
    EXPECT_EQ(hits("1b"), 1);
}

TEST_F(IasDownload, ADamagedCachedPictureIsDeletedAndFetchedAgain) {
    startManager();
    settle();
    restart();
    const auto file = dir.path / "data" / "IAS_2a.png";
    ASSERT_TRUE(std::filesystem::exists(file));
    std::filesystem::resize_file(file, 20);
    IAS_Manager::RefreshBanners(0, 2);  // nothing to refresh: no manager
    IAS_Manager* m = startManager();
    settle();
    for (int i = 0; i < 2; ++i) {  // both adverts of slot 2 come round
        IAS_Manager::RefreshBanners(0, 2);
        settle();
    }
    EXPECT_EQ(hits("2a"), 2);
    const AdData* a = m->GetAdDataByChar(0, 2, u'a');
    ASSERT_NE(a, nullptr);
    EXPECT_TRUE(a->isTextureReady);
    EXPECT_GT(std::filesystem::file_size(file), 20u);
}

TEST_F(IasDownload, ADamagedStateIsDroppedAndRebuiltFromTheFeed) {
    for (const char* bad : {"not base64!", "SUFTAg==" /* "IAS" version 2 */, "SUFTAQE=" /* cut short */}) {
        SCOPED_TRACE(bad);
        profile::Set(profile::advertData, bad);
        IAS_Manager* m = startManager();
        settle();
        ASSERT_EQ(m->advertData.size(), 1u);
        EXPECT_EQ(m->advertData[0].slotInts.size(), 3u);
        restart();
    }
}

TEST_F(IasDownload, WithoutAnAdvertHostNothingIsAskedAndTilesStayEmpty) {
    eng::Settings::unset(eng::SettingKeys::adsHost);
    IAS_Manager* m = startManager();
    eng::GameObject* g = eng::GameObject::Create("Tile");
    auto* image = g->AddComponent<eng::ui::Image>();
    image->color = eng::Color::clear();
    g->AddComponent<IAS_HandlerCanvas>();
    settle();
    EXPECT_EQ(feedHits, 0);
    EXPECT_TRUE(m->advertData.empty());
    EXPECT_EQ(image->sprite, nullptr);
    EXPECT_TRUE(filesWritten().empty());
}

}  // namespace
