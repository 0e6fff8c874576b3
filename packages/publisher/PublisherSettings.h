#pragma once
// Settings the desktop bridge reads (settings.ini section [publisher], or
// `--set publisher.channel=OPPO`). No page has a built-in address: a page
// whose setting is empty is not available in this build.
#include <string_view>

namespace publisher::SettingKeys {
inline constexpr std::string_view channel = "publisher.channel";
inline constexpr std::string_view privacyPage = "publisher.privacy_page";
inline constexpr std::string_view servicePage = "publisher.service_page";
inline constexpr std::string_view moreGamesPage = "publisher.more_games_page";
}  // namespace publisher::SettingKeys

namespace publisher {
// The channel a desktop build reports when none is set: none of the phone stores'.
inline constexpr std::string_view kDesktopChannel = "desktop";
}  // namespace publisher
