#pragma once
// The publisher's bridge as the game sees it, whatever the platform: the
// privacy, customer-service and more-games pages, the banner and native
// adverts, the distribution channel and the region-block flag, and quitting.
// A store build for a phone puts its own component behind this interface;
// DesktopPublisher is the one for Linux.
#include <functional>
#include <string>

namespace publisher {

class PublisherBridge {
public:
    virtual ~PublisherBridge() = default;

    // Resets the publisher's data for this start (clears the region-block flag).
    virtual void initPublisherData() = 0;
    // Asks for the version and the distribution channel. The answer arrives on
    // the main thread, possibly later; a bridge may never answer.
    using ChannelCallback = std::function<void(const std::string& channel)>;
    virtual void requestVersionAndChannel(ChannelCallback onChannel) = 0;

    // False when this build has no such page (nothing was opened).
    virtual bool showPrivacyPolicy() = 0;
    virtual bool showCustomerService() = 0;
    virtual bool showMoreGames() = 0;

    virtual void showBannerAd() = 0;
    virtual void showNativeAd() = 0;
    // Set by the publisher where its adverts must not be shown in the usual places.
    virtual bool regionBlocked() const = 0;

    // Ends the game (a phone bridge may leave that to the system).
    virtual void quit() = 0;
};

}  // namespace publisher
