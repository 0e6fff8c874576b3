#pragma once
// A publisher bridge as a phone store's would behave where the desktop one
// cannot: it may block adverts in a region and answer the channel request
// later. It records what the game asked of it.
#include <string>
#include <vector>

#include "game/menu/Publisher.h"
#include "packages/publisher/PublisherBridge.h"

class RecordingBridge final : public publisher::PublisherBridge {
public:
    RecordingBridge() { Publisher::Connect(this); }
    ~RecordingBridge() override { Publisher::Connect(nullptr); }

    bool blocked = false;
    int inits = 0, banners = 0, nativeAds = 0, quits = 0;
    std::vector<ChannelCallback> pendingChannelAnswers;

    void initPublisherData() override {
        ++inits;
        blocked = false;
    }
    void requestVersionAndChannel(ChannelCallback onChannel) override { pendingChannelAnswers.push_back(std::move(onChannel)); }
    bool showPrivacyPolicy() override { return false; }
    bool showCustomerService() override { return false; }
    bool showMoreGames() override { return false; }
    void showBannerAd() override { ++banners; }
    void showNativeAd() override { ++nativeAds; }
    bool regionBlocked() const override { return blocked; }
    void quit() override { ++quits; }

    void answerChannel(const std::string& channel) {
        for (auto& answer : pendingChannelAnswers) answer(channel);
        pendingChannelAnswers.clear();
    }
};
