#include "engine/io/DataFolder.h"

#include <cstdlib>
#include <optional>
#include <system_error>

#include "engine/core/Log.h"

namespace eng {
namespace {
std::optional<std::filesystem::path> g_override;
std::optional<std::filesystem::path> g_resolved;

bool ensureDir(const std::filesystem::path& p) {
    std::error_code ec;
    std::filesystem::create_directories(p, ec);
    return std::filesystem::is_directory(p, ec);
}
}  // namespace

void DataFolder::setOverride(const std::filesystem::path& dir) {
    g_override = dir;
    g_resolved.reset();
}

void DataFolder::reset() {
    g_override.reset();
    g_resolved.reset();
}

const std::filesystem::path& DataFolder::path() {
    if (g_resolved) return *g_resolved;
    std::filesystem::path p;
    if (g_override) {
        p = *g_override;
    } else if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) {
        p = std::filesystem::path(xdg) / kAppFolder;
    } else if (const char* home = std::getenv("HOME"); home && *home) {
        p = std::filesystem::path(home) / ".local" / "share" / kAppFolder;
    } else {
        p = std::filesystem::temp_directory_path() / kAppFolder;
    }
    if (!ensureDir(p)) {
        auto fallback = std::filesystem::temp_directory_path() / kAppFolder;
        logLine("Data folder " + p.string() + " cannot be created; using " + fallback.string());
        ensureDir(fallback);
        p = fallback;
    }
    std::error_code ec;
    auto abs = std::filesystem::absolute(p, ec);
    g_resolved = ec ? p : abs;
    return *g_resolved;
}

}  // namespace eng
