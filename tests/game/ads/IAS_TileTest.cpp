// The advert tiles: a canvas tile takes the picture of its slot's ready
// advert, keeps it until a forced change, and a click goes to the link
// opener; without a ready advert it stays as the scene made it.
#include "AdvertFixture.h"
#include "engine/io/OpenUrl.h"
#include "engine/ui/retained/Canvas.h"
#include "game/ads/IAS_HandlerCanvas.h"

namespace {

using adtest::Ad;
using adtest::slot;

// Checks what a canvas tile shows and where a click on it leads. managerWithPictures() writes a
// ready slot by hand, and tile() then builds the canvas and runs the frame in which the tile takes
// its picture, so the first has to come before the second. Pictures are recognised by width, and
// clicks are made by invoking the tile's button, with a recorder in place of the real link opener.
class IasTile : public adtest::ManagerFixture {
protected:
    // Slot 1 with three adverts whose pictures are loaded, told apart by width (3, 5, 7).
    IAS_Manager* managerWithPictures() {
        IAS_Manager* m = startManager();
        m->advertData.resize(1);
        m->advertData[0].slotInts.push_back(slot(1, {{'a', "p.a"}, {'b', "p.b"}, {'c', "p.c"}}));
        for (AdData& ad : m->advertData[0].slotInts[0].advert) {
            m->advertTextures.push_back(eng::Texture::fromImage(eng::Image(3 + 2 * (ad.slotChar - u'a'), 2, 4)));
            // An index into advertTextures: the picture just added is the last one.
            ad.adTextureId = int(m->advertTextures.size()) - 1;
            ad.isTextureReady = true;
        }
        return m;
    }
    // Needs a started manager. The Image is added before the handler and made fully clear, so a
    // tile that gets no advert can be told by its alpha of 0. image is null until this has run.
    IAS_HandlerCanvas* tile() {
        eng::GameObject* canvas = eng::GameObject::Create("Canvas");
        canvas->AddComponent<eng::ui::Canvas>();
        eng::GameObject* g = eng::GameObject::Create("Tile", canvas);
        image = g->AddComponent<eng::ui::Image>();
        image->color = eng::Color::clear();
        auto* t = g->AddComponent<IAS_HandlerCanvas>();
        rt.runFrames(1);
        return t;
    }
    eng::ui::Image* image = nullptr;
};

TEST_F(IasTile, ShowsTheReadyAdvertAndKeepsItUntilForced) {
    IAS_Manager* m = managerWithPictures();
    IAS_HandlerCanvas* t = tile();
    ASSERT_TRUE(t->isTextureAssigned);
    ASSERT_TRUE(image->sprite && image->sprite->texture);
    EXPECT_EQ(image->sprite->texture->width(), 5) << "last shown a, so b is current";
    EXPECT_EQ(t->activeUrl, "market://details?id=p.b");
    EXPECT_EQ(t->activePackageName, "p.b");

    IAS_Manager::RefreshBanners(0, 1);
    rt.runFrames(3);
    EXPECT_EQ(image->sprite->texture->width(), 5) << "a refresh alone does not change a shown tile";
    // The first refresh made c current without reaching the tile. This one moves the index from b
    // to c, so a is current, and the tile changes within the call, with no frame run in between.
    IAS_Manager::RefreshBanners(0, 1, true);
    EXPECT_EQ(image->sprite->texture->width(), 3) << "forced: the advert now current, a";
    EXPECT_EQ(t->activePackageName, "p.a");
    (void)m;
}

TEST_F(IasTile, AClickOpensTheLinkThroughTheOpenerOnly) {
    managerWithPictures();
    IAS_HandlerCanvas* t = tile();
    eng::UrlRecorder links;
    // The opener puts the package in place of {id}. requested() keeps the link as the tile gave
    // it, and opened() holds the one made from the pattern.
    eng::ScopedSetting pattern(eng::SettingKeys::marketPattern, "https://store.example/app?id={id}");
    t->selfButton->onClick.Invoke();
    ASSERT_EQ(links.requested().size(), 1u);
    EXPECT_EQ(links.requested()[0], "market://details?id=p.b");
    EXPECT_EQ(links.opened(), std::vector<std::string>{"https://store.example/app?id=p.b"});
}

TEST_F(IasTile, WithoutAReadyAdvertTheTileStaysEmptyAndClicksDoNothing) {
    startManager();
    IAS_HandlerCanvas* t = tile();
    eng::UrlRecorder links;
    EXPECT_FALSE(t->isTextureAssigned);
    EXPECT_EQ(image->sprite, nullptr);
    EXPECT_EQ(image->color.a, 0.f);
    t->selfButton->onClick.Invoke();
    EXPECT_TRUE(links.requested().empty());
}

TEST_F(IasTile, AFeedLinkOfAnotherSchemeIsNotOpened) {
    IAS_Manager* m = managerWithPictures();
    // Changed before tile(), which copies the link along with the picture, and on all three
    // adverts, so it does not matter which is current.
    for (AdData& ad : m->advertData[0].slotInts[0].advert) ad.adUrl = "file:///etc/passwd?id=p";
    IAS_HandlerCanvas* t = tile();
    eng::UrlRecorder links;
    t->selfButton->onClick.Invoke();
    EXPECT_TRUE(links.opened().empty());
}

TEST_F(IasTile, ADisabledTileIsNoLongerTold) {
    managerWithPictures();
    IAS_HandlerCanvas* t = tile();
    // Taken as a difference, so other listeners on the same event would not disturb the check.
    const std::size_t told = IAS_Manager::OnForceChangeWanted.size();
    t->gameObject()->SetActive(false);
    EXPECT_EQ(IAS_Manager::OnForceChangeWanted.size(), told - 1);
    // Makes c current, so a tile still listening would change to width 7.
    IAS_Manager::RefreshBanners(0, 1, true);
    EXPECT_EQ(image->sprite->texture->width(), 5) << "a hidden tile keeps what it had";
}

}  // namespace
