/*
 * Forwards page and advert calls to the one bridge held in g_bridge. They go through bridge(),
 * which logs a missing bridge once, and then do nothing or return false. Quit is the exception:
 * with no bridge it saves the preferences and asks the runtime to stop.
 */
#include "game/menu/Publisher.h"

#include "engine/core/Log.h"
#include "engine/io/PrefStore.h"
#include "engine/scene/Runtime.h"
#include "packages/publisher/PublisherBridge.h"

namespace {
publisher::PublisherBridge* g_bridge = nullptr;
bool g_reportedMissing = false;

// The bridge, or null with one log line for the process.
publisher::PublisherBridge* bridge() {
    if (!g_bridge && !g_reportedMissing) {
        g_reportedMissing = true;
        eng::logLine("Publisher: no bridge connected; no pages, no adverts");
    }
    return g_bridge;
}
}  // namespace

void Publisher::Connect(publisher::PublisherBridge* b) {
    g_bridge = b;
    // Arms the log line again, so disconnecting with null is reported by the next call.
    g_reportedMissing = false;
}
bool Publisher::IsConnected() { return g_bridge != nullptr; }

void Publisher::InitPublisherData() {
    if (auto* b = bridge()) b->initPublisherData();
}
void Publisher::AskVersionAndChannel(std::function<void(const std::string&)> onChannel) {
    // Without a bridge onChannel is dropped and never called, so callers must not wait for it.
    if (auto* b = bridge()) b->requestVersionAndChannel(std::move(onChannel));
}
bool Publisher::ShowPrivacyPolicy() {
    auto* b = bridge();
    return b && b->showPrivacyPolicy();
}
bool Publisher::ShowCustomerService() {
    auto* b = bridge();
    return b && b->showCustomerService();
}
bool Publisher::ShowMoreGames() {
    auto* b = bridge();
    return b && b->showMoreGames();
}
void Publisher::ShowBannerAd() {
    if (auto* b = bridge()) b->showBannerAd();
}
void Publisher::ShowNativeAd() {
    if (auto* b = bridge()) b->showNativeAd();
}
bool Publisher::IsRegionBlocked() {
    auto* b = bridge();
    // No bridge counts as not blocked.
    return b && b->regionBlocked();
}
void Publisher::Quit() {
    if (auto* b = bridge()) {
        b->quit();
        return;
    }
    // Refusing consent must still close the game, bridge or not.
    eng::Prefs::Save();
    if (eng::Runtime* rt = eng::Runtime::instance()) rt->requestQuit();
}
