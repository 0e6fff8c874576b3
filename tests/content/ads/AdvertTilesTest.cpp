// The real menu and garage with the advert server running: the manager comes
// with the service objects, the menu's tile shows a slot 1 advert and opens
// its store page, Play and the garage move slot 2 on.
#include <thread>

#include "../menu/ShellFixture.h"
#include "AdvertServer.h"
#include "engine/io/DataFolder.h"
#include "engine/io/Http.h"
#include "engine/io/OpenUrl.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/retained/Image.h"
#include "game/ads/IAS_HandlerCanvas.h"
#include "game/ads/IAS_Manager.h"

namespace {

class AdvertTiles : public Shell {
protected:
    void SetUp() override {
        Shell::SetUp();
        IAS_Manager::Instance.reset();
        eng::DataFolder::reset();
        eng::DataFolder::setOverride(dir.path / "data");
        eng::Prefs::SetInt("YinSi", 1);
        eng::Prefs::SetInt("Yinsi", 1);
        server.start();
        eng::Settings::set(eng::SettingKeys::adsHost, server.web.url(""));
        client = std::make_unique<eng::HttpClient>();
    }
    void TearDown() override {
        client.reset();
        eng::DataFolder::reset();
        IAS_Manager::Instance.reset();
        Shell::TearDown();
    }
    void settle() {
        for (int i = 0; i < 600 && (client->inFlight() > 0 || client->readyCount() > 0 || rt.routineCount() > 0); ++i) {
            frames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        frames(20);
    }
    adshell::AdvertServer server;
    std::unique_ptr<eng::HttpClient> client;
};

TEST_F(AdvertTiles, TheMenuTileShowsASlotOneAdvertAndOpensItsStorePage) {
    start("Menu");
    ASSERT_NE(IAS_Manager::Instance.get(), nullptr) << "created with the service objects";
    settle();
    eng::GameObject* tile = eng::GameObject::FindIncludingInactive("IASi6");
    ASSERT_NE(tile, nullptr);
    auto* handler = tile->GetComponent<IAS_HandlerCanvas>();
    ASSERT_NE(handler, nullptr);
    EXPECT_EQ(handler->adTypeId, 1);
    ASSERT_TRUE(handler->isTextureAssigned);
    auto* image = tile->GetComponent<eng::ui::Image>();
    ASSERT_TRUE(image->sprite && image->sprite->texture);
    EXPECT_EQ(image->sprite->texture->width(), 250);
    EXPECT_EQ(handler->activePackageName.rfind("com.maker.", 0), 0u);

    eng::UrlRecorder links;
    eng::ScopedSetting pattern(eng::SettingKeys::marketPattern, "https://store.example/app?id={id}");
    tap("IASi6");
    ASSERT_EQ(links.requested().size(), 1u);
    EXPECT_EQ(links.requested()[0], handler->activeUrl);
    EXPECT_EQ(links.opened().size(), 1u);
}

TEST_F(AdvertTiles, PlayAndTheGarageAdvanceSlotTwo) {
    start("Menu");
    settle();
    IAS_Manager* m = IAS_Manager::Instance.get();
    ASSERT_NE(m, nullptr);
    const int before = m->GetAdSlotData(0, 2)->lastSlotId;
    tap("Play");
    EXPECT_NE(m->GetAdSlotData(0, 2)->lastSlotId, before);
    start("Garage");
    EXPECT_EQ(m->GetAdSlotData(0, 2)->lastSlotId, before) << "two adverts: back where it was";
    EXPECT_EQ(IAS_Manager::Instance.get(), m) << "one manager per process";
    eng::GameObject* garageTile = eng::GameObject::FindIncludingInactive("IASTile");
    ASSERT_NE(garageTile, nullptr);
    EXPECT_EQ(garageTile->GetComponent<IAS_HandlerCanvas>()->adTypeId, 2);
}

}  // namespace
