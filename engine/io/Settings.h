#pragma once
// Process settings: string keys to string values, from "settings.ini" in the
// data folder and from `--set key=value` arguments (which win). Nothing here
// has a built-in address: a host that is not set means "offline".
//
// settings.ini:   # comment
//                 [host]
//                 stats = https://stats.example.org     -> key "host.stats"
//                 links.enabled = false                 -> outside a section, as written
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

namespace SettingKeys {
inline constexpr std::string_view statsHost = "host.stats";
inline constexpr std::string_view adsHost = "host.ads";
inline constexpr std::string_view socialHost = "host.social";
inline constexpr std::string_view marketPattern = "links.market_pattern";  // e.g. https://store.example/app?id={id}
inline constexpr std::string_view linksEnabled = "links.enabled";          // default true
}  // namespace SettingKeys

class Settings {
public:
    // Reads an ini file; a missing file is fine, bad lines are logged and skipped.
    static void loadFile(const std::filesystem::path& file);
    static void loadDefaultFile();  // "settings.ini" in the data folder
    // Takes `--set key=value` and `--set=key=value` out of the arguments and
    // returns the others in order.
    static std::vector<std::string> applyArguments(const std::vector<std::string>& args);

    static std::string get(std::string_view key, std::string_view fallback = {});
    // "1", "true", "yes", "on" and "0", "false", "no", "off" (any case); anything else is the fallback.
    static bool getBool(std::string_view key, bool fallback);
    static bool has(std::string_view key);
    static void set(std::string_view key, std::string_view value);  // as from the command line
    static void unset(std::string_view key);
    static void clear();  // tests
};

// Sets values for the lifetime of a test and restores the previous ones.
class ScopedSetting {
public:
    ScopedSetting(std::string_view key, std::string_view value);
    ~ScopedSetting();
    ScopedSetting(const ScopedSetting&) = delete;
    ScopedSetting& operator=(const ScopedSetting&) = delete;

private:
    std::string key_;
    bool had_;
    std::string previous_;
};

}  // namespace eng
