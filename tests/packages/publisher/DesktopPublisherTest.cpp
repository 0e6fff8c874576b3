// The desktop publisher bridge: the channel and the pages come from
// settings, an unset or unsafe page address opens nothing, there are no
// adverts to show, and quitting flushes the profile and ends the loop.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../../engine/prefs/TempDir.h"
#include "engine/core/Log.h"
#include "engine/io/OpenUrl.h"
#include "engine/io/PrefStore.h"
#include "engine/io/Settings.h"
#include "engine/scene/Runtime.h"
#include "packages/publisher/DesktopPublisher.h"
#include "packages/publisher/PublisherSettings.h"

namespace {

using publisher::DesktopPublisher;
namespace keys = publisher::SettingKeys;

class DesktopBridge : public ::testing::Test {
protected:
    void SetUp() override { eng::Settings::clear(); }
    void TearDown() override { eng::Settings::clear(); }
    DesktopPublisher bridge;
    eng::UrlRecorder links;
};

std::string channelOf(DesktopPublisher& bridge) {
    std::vector<std::string> answers;
    bridge.requestVersionAndChannel([&](const std::string& c) { answers.push_back(c); });
    EXPECT_EQ(answers.size(), 1u) << "one answer per request";
    return answers.empty() ? std::string() : answers.front();
}

TEST_F(DesktopBridge, ReportsTheChannelSetForTheBuildOrNoStoreChannel) {
    EXPECT_EQ(channelOf(bridge), "desktop");
    for (const char* channel : {"OPPO", "HUAWEI", "vivo"}) {
        eng::ScopedSetting set(keys::channel, channel);
        EXPECT_EQ(channelOf(bridge), channel);
    }
}

struct PageCase {
    const char* name;
    std::string_view setting;
    bool (DesktopPublisher::*show)();
};
const PageCase kPages[] = {
    {"privacy policy", keys::privacyPage, &DesktopPublisher::showPrivacyPolicy},
    {"customer service", keys::servicePage, &DesktopPublisher::showCustomerService},
    {"more games", keys::moreGamesPage, &DesktopPublisher::showMoreGames},
};

TEST_F(DesktopBridge, APageWithoutAnAddressIsNotAvailableAndOpensNothing) {
    for (const PageCase& page : kPages) {
        eng::LogCapture log;
        EXPECT_FALSE((bridge.*page.show)()) << page.name;
        EXPECT_EQ(log.count(std::string(page.setting)), 1) << page.name << ": says which setting is missing";
    }
    EXPECT_TRUE(links.requested().empty());
}

TEST_F(DesktopBridge, APageOpensTheAddressItsSettingGives) {
    for (const PageCase& page : kPages) {
        const std::string address = "https://publisher.example/" + std::string(page.setting);
        eng::ScopedSetting set(page.setting, address);
        EXPECT_TRUE((bridge.*page.show)()) << page.name;
        ASSERT_FALSE(links.opened().empty());
        EXPECT_EQ(links.opened().back(), address);
    }
}

TEST_F(DesktopBridge, AnAddressThatIsNotAWebLinkIsRefused) {
    const char* unsafe[] = {"file:///etc/passwd", "javascript:alert(1)", "https://a.example/x y", "/usr/bin/xterm"};
    for (const char* address : unsafe) {
        eng::ScopedSetting set(keys::privacyPage, address);
        EXPECT_FALSE(bridge.showPrivacyPolicy()) << address;
    }
    EXPECT_TRUE(links.opened().empty());
}

TEST_F(DesktopBridge, HasNoAdvertsAndNoRegionBlock) {
    bridge.initPublisherData();
    EXPECT_FALSE(bridge.regionBlocked());
    bridge.showBannerAd();
    bridge.showNativeAd();
    bridge.showNativeAd();
    EXPECT_EQ(bridge.bannerRequests(), 1);
    EXPECT_EQ(bridge.nativeAdRequests(), 2);
    EXPECT_FALSE(bridge.regionBlocked());
}

TEST(DesktopBridgeQuit, FlushesTheProfileAndEndsTheFrameLoop) {
    TempDir dir;
    eng::Prefs::open(dir.path / "profile.db");
    eng::Runtime rt;
    eng::Prefs::SetInt("YinSi", 1);  // consent keys are written without a flush
    ASSERT_TRUE(eng::Prefs::store().hasPendingChanges());
    DesktopPublisher bridge;
    bridge.quit();
    EXPECT_TRUE(rt.quitRequested());
    EXPECT_FALSE(eng::Prefs::store().hasPendingChanges());
    eng::Prefs::close();
    auto reopened = eng::PrefStore::open(dir.path / "profile.db");
    EXPECT_EQ(reopened->getInt("YinSi"), 1);
}

}  // namespace
