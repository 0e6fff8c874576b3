#include "engine/io/DataFolder.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <system_error>
#include <vector>

#include "engine/core/Log.h"

namespace eng {
namespace {
std::optional<std::filesystem::path> g_override;
std::optional<std::filesystem::path> g_resolved;
bool g_forThisRunOnly = false;

// Makes the folder (its last part with mode 0700) or finds it, and checks that
// no other user can change what is inside. Empty on success, else the reason.
// Only the game's own folder is closed when others may write to it; a folder
// named with --data-dir keeps its mode and is refused.
std::string makePrivateFolder(const std::filesystem::path& dir, bool ownFolder) {
    std::error_code ec;
    if (dir.has_parent_path()) std::filesystem::create_directories(dir.parent_path(), ec);
    if (::mkdir(dir.c_str(), 0700) != 0 && errno != EEXIST) return std::strerror(errno);
    struct stat st {};
    if (::stat(dir.c_str(), &st) != 0) return std::strerror(errno);
    if (!S_ISDIR(st.st_mode)) return "not a folder";
    if (st.st_uid != ::geteuid()) return "it belongs to another user";
    constexpr mode_t othersWrite = S_IWGRP | S_IWOTH;
    if (st.st_mode & othersWrite) {
        if (!ownFolder) return "other users can write to it";
        // Made by us under a looser umask: closing it keeps the player's progress.
        if (::chmod(dir.c_str(), st.st_mode & 07777 & ~othersWrite) != 0) return std::string("others can write to it: ") + std::strerror(errno);
        logLine("Data folder " + dir.string() + " could be written by other users; it is private now");
    }
    return {};
}

// A fresh private folder in the system's temporary folder. mkdtemp makes it
// new with mode 0700, so no one else can have prepared it.
std::optional<std::filesystem::path> makeFolderForThisRun() {
    std::error_code ec;
    std::filesystem::path base = std::filesystem::temp_directory_path(ec);
    if (ec) base = "/tmp";
    std::string pattern = (base / (std::string(DataFolder::kAppFolder) + "-run-XXXXXX")).string();
    if (!::mkdtemp(pattern.data())) return std::nullopt;
    return std::filesystem::path(pattern);
}

std::vector<std::filesystem::path> candidates() {
    if (g_override) return {*g_override};
    std::vector<std::filesystem::path> out;
    // The XDG rules say a relative value is to be ignored.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg == '/') out.push_back(std::filesystem::path(xdg) / DataFolder::kAppFolder);
    if (const auto home = userHomeFolder(); !home.empty()) out.push_back(home / ".local" / "share" / DataFolder::kAppFolder);
    return out;
}
}  // namespace

std::filesystem::path userHomeFolder() {
    if (const char* home = std::getenv("HOME"); home && *home == '/') return home;
    long size = ::sysconf(_SC_GETPW_R_SIZE_MAX);
    std::vector<char> buffer(std::size_t(size > 0 ? size : 16384));
    struct passwd entry {};
    struct passwd* found = nullptr;
    while (::getpwuid_r(::geteuid(), &entry, buffer.data(), buffer.size(), &found) == ERANGE && buffer.size() < (std::size_t(1) << 20))
        buffer.resize(buffer.size() * 2);
    if (found && found->pw_dir && found->pw_dir[0] == '/') return found->pw_dir;
    return {};
}

void DataFolder::setOverride(const std::filesystem::path& dir) {
    g_override = dir;
    g_resolved.reset();
}

void DataFolder::reset() {
    g_override.reset();
    g_resolved.reset();
    g_forThisRunOnly = false;
}

bool DataFolder::isForThisRunOnly() {
    path();
    return g_forThisRunOnly;
}

const std::filesystem::path& DataFolder::path() {
    if (g_resolved) return *g_resolved;
    g_forThisRunOnly = false;
    std::string reasons;
    for (const auto& dir : candidates()) {
        std::error_code ec;
        const auto absolute = std::filesystem::absolute(dir, ec);
        const auto& p = ec ? dir : absolute;
        const std::string why = makePrivateFolder(p, !g_override);
        if (why.empty()) {
            g_resolved = p;
            return *g_resolved;
        }
        reasons += (reasons.empty() ? "" : "; ") + p.string() + ": " + why;
    }
    if (reasons.empty()) reasons = "no home folder is known";
    g_forThisRunOnly = true;
    if (auto fresh = makeFolderForThisRun()) {
        logLine("Your progress will not be kept after this run: no private data folder could be made (" + reasons + "); using " +
                fresh->string() + " for this run only");
        g_resolved = *fresh;
    } else {
        // Below a file nothing can be made or read: the game runs with nothing saved.
        logLine("Your progress will not be kept: no private data folder could be made (" + reasons +
                ") and no temporary one either; nothing is read or saved");
        g_resolved = std::filesystem::path("/dev/null") / kAppFolder;
    }
    return *g_resolved;
}

}  // namespace eng
