// The start-up statistics request: one line to the maker's server per
// process, a first-launch or a visit, whose answer sets the advert provider
// and frequency. The request never holds up a frame: it runs on the web
// client's worker and this routine only looks at it once it is done.
#include "engine/core/Log.h"
#include "engine/io/Settings.h"
#include "game/core/Config.h"
#include "game/core/ProfileKeys.h"
#include "game/menu/Menu46.h"
#include "game/menu/StatAnswer.h"

namespace {
constexpr const char* kStatPath = "/heli/version.php";
constexpr const char* kStatTag = "Patrolia";
}  // namespace

void Menu46::SendStat() {
    // No server configured: nothing is sent, and the first launch stays
    // unreported rather than being marked as sent.
    if (eng::Settings::get(eng::SettingKeys::statsHost).empty()) return;
    int type = kStatVisit;
    if (profile::Get(profile::firstLaunch) == 0) {
        profile::Set(profile::firstLaunch, 1);
        profile::Flush();
        type = kStatFirstLaunch;
    }
    const std::string query = std::string(kStatPath) + "?do=" + (type == kStatFirstLaunch ? "new" : "visit") + "&type=" + kStatTag;
    StartCoroutine(WaitForGetRequest(eng::httpGetFromHost(eng::SettingKeys::statsHost, query), type));
}

eng::Routine Menu46::WaitForGetRequest(std::shared_ptr<eng::HttpRequest> www, int type) {
    co_await eng::WaitFor(www);
    if (!www->error.empty()) {
        if (Config::DEBUG) eng::logLine("Stat Error : " + www->error);
        co_return;
    }
    if (Config::DEBUG) eng::logLine(type == kStatFirstLaunch ? "Stat Ok : FirstLaunch" : "Stat Ok : ReLaunch");
    const StatAnswer answer = StatAnswer::parse(www->text());
    if (!answer.provider) co_return;
    if (*answer.provider != Config::PubProvider) {
        Config::PubProvider = *answer.provider;
        profile::Set(profile::pubProvider, Config::PubProvider);
        profile::Flush();
    }
    if (answer.frequency) Config::PubHz = *answer.frequency;
}
