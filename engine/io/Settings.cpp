#include "engine/io/Settings.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/io/DataFolder.h"
#include "engine/io/FileIO.h"

namespace eng {
namespace {
constexpr std::size_t kMaxSettingsBytes = std::size_t(1) << 20;

// Two layers so that loading the file after the arguments cannot undo them.
std::map<std::string, std::string, std::less<>>& fileValues() {
    static std::map<std::string, std::string, std::less<>> m;
    return m;
}
std::map<std::string, std::string, std::less<>>& argumentValues() {
    static std::map<std::string, std::string, std::less<>> m;
    return m;
}

std::string_view trim(std::string_view s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
    return s;
}

bool validKey(std::string_view key) {
    return !key.empty() && std::all_of(key.begin(), key.end(), [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '_' || c == '-';
    });
}

bool applyPair(std::string_view pair, std::map<std::string, std::string, std::less<>>& into, const std::string& prefix) {
    const auto eq = pair.find('=');
    if (eq == std::string_view::npos) return false;
    const std::string key = prefix + std::string(trim(pair.substr(0, eq)));
    if (!validKey(key)) return false;
    into[key] = std::string(trim(pair.substr(eq + 1)));
    return true;
}

std::string lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return s;
}
}  // namespace

void Settings::loadFile(const std::filesystem::path& file) {
    // Through readFile: a FIFO or a device under this name must not hang the start.
    const auto bytes = readFile(file, kMaxSettingsBytes);
    if (!bytes) return;
    std::istringstream in(std::string(bytes->begin(), bytes->end()));
    std::string line, section;
    bool sectionRefused = false;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        const std::string_view t = trim(line);
        if (t.empty() || t.front() == '#' || t.front() == ';') continue;
        const std::string where = "Settings " + file.string() + ":" + std::to_string(number);
        if (t.front() == '[' && t.back() == ']') {
            section = std::string(trim(t.substr(1, t.size() - 2)));
            sectionRefused = !section.empty() && !validKey(section);
            if (sectionRefused) logLine(where + ": bad section name, its lines are ignored");
            continue;
        }
        if (sectionRefused) {
            logLine(where + ": in a refused section, ignored");
        } else if (!applyPair(t, fileValues(), section.empty() ? std::string() : section + ".")) {
            logLine(where + ": not a key = value line, ignored");
        }
    }
}

void Settings::loadDefaultFile() { loadFile(DataFolder::path() / "settings.ini"); }

std::vector<std::string> Settings::applyArguments(const std::vector<std::string>& args) {
    std::vector<std::string> rest;
    for (std::size_t i = 0; i < args.size(); ++i) {
        std::string_view a = args[i];
        std::string_view pair;
        if (a == "--set") {
            if (i + 1 >= args.size()) {
                logLine("--set needs key=value");
                break;
            }
            pair = args[++i];
        } else if (a.starts_with("--set=")) {
            pair = a.substr(6);
        } else {
            rest.push_back(args[i]);
            continue;
        }
        if (!applyPair(pair, argumentValues(), "")) logLine("--set " + std::string(pair) + ": not key=value, ignored");
    }
    return rest;
}

std::string Settings::get(std::string_view key, std::string_view fallback) {
    if (auto it = argumentValues().find(key); it != argumentValues().end()) return it->second;
    if (auto it = fileValues().find(key); it != fileValues().end()) return it->second;
    return std::string(fallback);
}

bool Settings::getBool(std::string_view key, bool fallback) {
    if (!has(key)) return fallback;
    const std::string v = lower(get(key));
    if (v == "1" || v == "true" || v == "yes" || v == "on") return true;
    if (v == "0" || v == "false" || v == "no" || v == "off") return false;
    return fallback;
}

bool Settings::has(std::string_view key) { return argumentValues().contains(key) || fileValues().contains(key); }

void Settings::set(std::string_view key, std::string_view value) { argumentValues()[std::string(key)] = std::string(value); }

void Settings::unset(std::string_view key) {
    if (auto it = argumentValues().find(key); it != argumentValues().end()) argumentValues().erase(it);
    if (auto it = fileValues().find(key); it != fileValues().end()) fileValues().erase(it);
}

void Settings::clear() {
    argumentValues().clear();
    fileValues().clear();
}

ScopedSetting::ScopedSetting(std::string_view key, std::string_view value)
    : key_(key), had_(Settings::has(key)), previous_(Settings::get(key)) {
    Settings::set(key, value);
}

ScopedSetting::~ScopedSetting() {
    Settings::unset(key_);
    if (had_) Settings::set(key_, previous_);
}

}  // namespace eng
