#pragma once
// The game's way to the publisher's bridge (the platform component that
// shows the privacy and service pages and the publisher's adverts). The
// platform connects its bridge once at start; game code calls these
// operations by role. Without a bridge every call is said once in the log
// and answered as a build without adverts or pages would answer.
#include <functional>
#include <string>

namespace publisher {
class PublisherBridge;
}

class Publisher {
public:
    Publisher() = delete;

    // The bridge of this platform, kept for the process; null disconnects.
    static void Connect(publisher::PublisherBridge* bridge);
    static bool IsConnected();

    // Resets the publisher's data for this start; clears the region-block flag.
    static void InitPublisherData();
    // The channel comes back through onChannel on the main thread, maybe later.
    static void AskVersionAndChannel(std::function<void(const std::string&)> onChannel);
    // False when the build has no such page.
    static bool ShowPrivacyPolicy();
    static bool ShowCustomerService();
    static bool ShowMoreGames();
    static void ShowBannerAd();
    static void ShowNativeAd();
    static bool IsRegionBlocked();
    // Ends the game (without a bridge too); the saved profile is flushed first.
    static void Quit();
};
