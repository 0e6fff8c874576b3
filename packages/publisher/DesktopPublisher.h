#pragma once
// The publisher's bridge on a Linux desktop. The channel and the page
// addresses are settings; pages open through the engine's link opener (only
// web and store links, never through a shell). A desktop build carries no
// adverts, so the advert calls are counted and answered as having nothing to
// show, and the region-block flag stays clear. Quitting flushes the saved
// profile and ends the frame loop.
#include "packages/publisher/PublisherBridge.h"

namespace publisher {

class DesktopPublisher final : public PublisherBridge {
public:
    void initPublisherData() override;
    void requestVersionAndChannel(ChannelCallback onChannel) override;
    bool showPrivacyPolicy() override;
    bool showCustomerService() override;
    bool showMoreGames() override;
    void showBannerAd() override { ++bannerRequests_; }
    void showNativeAd() override { ++nativeAdRequests_; }
    bool regionBlocked() const override { return regionBlocked_; }
    void quit() override;

    // How often the game asked for an advert (nothing is shown here).
    int bannerRequests() const { return bannerRequests_; }
    int nativeAdRequests() const { return nativeAdRequests_; }

private:
    bool regionBlocked_ = false;
    int bannerRequests_ = 0;
    int nativeAdRequests_ = 0;
};

}  // namespace publisher
