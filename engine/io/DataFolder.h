#pragma once
// The game's persistent data folder: --data-dir DIR, else
// $XDG_DATA_HOME/patrolcity, else <home>/.local/share/patrolcity, where the
// home comes from HOME or, when that is unset, from the user database.
//
// The folder holds the settings (which name the web hosts and the link
// pattern) and the profile, so it must be private: owned by this user and
// writable by no one else. A folder of ours that others may write is made
// private; one owned by someone else is never used. When no private folder
// can be had, a fresh one (mode 0700) is made for this run only, and the log
// says so.
#include <filesystem>
#include <string>

namespace eng {

class DataFolder {
public:
    static void setOverride(const std::filesystem::path& dir);  // --data-dir
    // Resolves (and creates) the folder once; never a shared or foreign one.
    static const std::filesystem::path& path();
    // True when path() is a fresh folder for this run only.
    static bool isForThisRunOnly();
    static void reset();  // tests
    static constexpr const char* kAppFolder = "patrolcity";
};

// HOME when it is an absolute path, else the home folder in the user
// database; empty when neither is known.
std::filesystem::path userHomeFolder();

}  // namespace eng
