#pragma once
// The game's persistent data folder: --data-dir DIR, else
// $XDG_DATA_HOME/patrolcity, else ~/.local/share/patrolcity.
#include <filesystem>
#include <string>

namespace eng {

class DataFolder {
public:
    static void setOverride(const std::filesystem::path& dir);  // --data-dir
    // Resolves (and creates) the folder. Falls back to a folder under /tmp
    // with one log line when nothing else can be created.
    static const std::filesystem::path& path();
    static void reset();  // tests
    static constexpr const char* kAppFolder = "patrolcity";
};

}  // namespace eng
