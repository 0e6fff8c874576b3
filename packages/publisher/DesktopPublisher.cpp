#include "packages/publisher/DesktopPublisher.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/io/OpenUrl.h"
#include "engine/io/PrefStore.h"
#include "engine/io/Settings.h"
#include "engine/scene/Runtime.h"
#include "packages/publisher/PublisherSettings.h"

namespace publisher {
namespace {

// Opens the page a setting names. An unset page is not available: there is
// no address to fall back on that this build could vouch for.
bool openPage(std::string_view settingKey, std::string_view what) {
    const std::string address = eng::Settings::get(settingKey);
    if (address.empty()) {
        eng::logLine("Publisher: no " + std::string(what) + " page in this build (" + std::string(settingKey) + " is not set)");
        return false;
    }
    return eng::OpenURL(address);
}

}  // namespace

void DesktopPublisher::initPublisherData() { regionBlocked_ = false; }

void DesktopPublisher::requestVersionAndChannel(ChannelCallback onChannel) {
    // The answer is known at once here, and this is the main thread.
    if (onChannel) onChannel(eng::Settings::get(SettingKeys::channel, kDesktopChannel));
}

bool DesktopPublisher::showPrivacyPolicy() { return openPage(SettingKeys::privacyPage, "privacy policy"); }
bool DesktopPublisher::showCustomerService() { return openPage(SettingKeys::servicePage, "customer service"); }
bool DesktopPublisher::showMoreGames() { return openPage(SettingKeys::moreGamesPage, "more games"); }

void DesktopPublisher::quit() {
    // Values written without a flush (the consent keys among them) must not be lost.
    eng::Prefs::Save();
    if (eng::Runtime* rt = eng::Runtime::instance()) rt->requestQuit();
}

}  // namespace publisher
