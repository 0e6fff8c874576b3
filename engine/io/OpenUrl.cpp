#include "engine/io/OpenUrl.h"

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <thread>
#include <vector>

#include "engine/core/Log.h"
#include "engine/io/Settings.h"

extern char** environ;

namespace eng {
namespace {
UrlRecorder* g_recorder = nullptr;

bool startsWithNoCase(std::string_view s, std::string_view prefix) {
    return s.size() >= prefix.size() && std::equal(prefix.begin(), prefix.end(), s.begin(), [](char p, char c) {
               return std::tolower(static_cast<unsigned char>(c)) == p;
           });
}

// Spaces and control bytes have no place in a link and could confuse the
// browser's own argument handling.
bool plainText(std::string_view s) {
    return std::none_of(s.begin(), s.end(), [](char c) { return static_cast<unsigned char>(c) <= 0x20 || c == 0x7f; });
}

// A store package id: letters, digits, '.' and '_'.
bool validPackageId(std::string_view id) {
    return !id.empty() && id.size() <= 255 && std::all_of(id.begin(), id.end(), [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '_';
    });
}

std::string marketToWeb(std::string_view url, std::string* reason) {
    constexpr std::string_view details = "market://details?";
    if (!startsWithNoCase(url, details)) {
        if (reason) *reason = "only market://details links are supported";
        return {};
    }
    std::string_view query = url.substr(details.size());
    std::string_view id;
    while (!query.empty()) {
        const auto amp = query.find('&');
        const std::string_view part = query.substr(0, amp);
        if (part.starts_with("id=")) {
            id = part.substr(3);
            break;
        }
        query = amp == std::string_view::npos ? std::string_view() : query.substr(amp + 1);
    }
    if (!validPackageId(id)) {
        if (reason) *reason = "the market link has no valid id";
        return {};
    }
    std::string pattern = Settings::get(SettingKeys::marketPattern);
    const auto mark = pattern.find("{id}");
    if (pattern.empty() || mark == std::string::npos) {
        if (reason) *reason = std::string(SettingKeys::marketPattern) + " is not set";
        return {};
    }
    pattern.replace(mark, 4, id);
    if (!(startsWithNoCase(pattern, "https://") || startsWithNoCase(pattern, "http://")) || !plainText(pattern)) {
        if (reason) *reason = std::string(SettingKeys::marketPattern) + " is not an http(s) address";
        return {};
    }
    return pattern;
}

// The system's own folders, in PATH order. PATH itself is not searched: an
// empty or relative entry there would start a program of that name from
// whatever folder the game was started in.
constexpr const char* kOpenerFolders[] = {"/usr/local/bin", "/usr/bin", "/bin"};
std::filesystem::path g_openerOverride;

// The environment for the opener, whose own lookups (the browser, gio) go
// through PATH too: the same, with only the absolute PATH entries kept.
std::vector<std::string> openerEnvironment() {
    std::vector<std::string> env;
    bool hadPath = false;
    for (char** e = environ; e && *e; ++e) {
        std::string_view entry = *e;
        if (entry.starts_with("PATH=")) {
            env.push_back("PATH=" + absoluteSearchPath(entry.substr(5)));
            hadPath = true;
        } else {
            env.emplace_back(entry);
        }
    }
    if (!hadPath) env.push_back("PATH=" + absoluteSearchPath({}));
    return env;
}

bool launch(const std::string& url) {
    const std::filesystem::path program = linkOpenerProgram();
    if (program.empty()) {
        logLine("Could not start xdg-open: it is not installed in /usr/local/bin, /usr/bin or /bin");
        return false;
    }
    // Our own fds are close-on-exec; the child gets default signal handling.
    posix_spawnattr_t attr;
    posix_spawnattr_init(&attr);
    sigset_t none, all;
    sigemptyset(&none);
    sigfillset(&all);
    posix_spawnattr_setsigmask(&attr, &none);
    posix_spawnattr_setsigdefault(&attr, &all);
    posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
    std::string name = "xdg-open";
    std::string arg = url;
    char* argv[] = {name.data(), arg.data(), nullptr};
    std::vector<std::string> env = openerEnvironment();
    std::vector<char*> envp;
    for (auto& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    pid_t pid = 0;
    const int rc = posix_spawn(&pid, program.c_str(), nullptr, &attr, argv, envp.data());
    posix_spawnattr_destroy(&attr);
    if (rc != 0) {
        logLine("Could not start " + program.string() + ": " + std::strerror(rc));
        return false;
    }
    // Reaped off the frame thread: the browser may take its time.
    std::thread([pid] {
        int status = 0;
        while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
    }).detach();
    return true;
}
}  // namespace

std::string resolveLink(std::string_view url, std::string* reason) {
    if (!plainText(url)) {
        if (reason) *reason = "the link contains spaces or control characters";
        return {};
    }
    if (startsWithNoCase(url, "https://") || startsWithNoCase(url, "http://")) return std::string(url);
    if (startsWithNoCase(url, "market:")) return marketToWeb(url, reason);
    if (reason) *reason = "only http, https and market links are opened";
    return {};
}

bool OpenURL(std::string_view url) {
    if (g_recorder) g_recorder->requested_.emplace_back(url);
    std::string shown(url.substr(0, 200));
    std::replace_if(shown.begin(), shown.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7f; }, '?');
    std::string reason;
    const std::string target = resolveLink(url, &reason);
    if (target.empty()) {
        logLine("Link not opened (" + reason + "): " + shown);
        return false;
    }
    if (!Settings::getBool(SettingKeys::linksEnabled, true)) {
        logLine("Link not opened (links are turned off): " + shown);
        return false;
    }
    if (g_recorder) {
        g_recorder->opened_.push_back(target);
        return true;
    }
    return launch(target);
}

std::string absoluteSearchPath(std::string_view path) {
    std::string out;
    while (!path.empty()) {
        const auto colon = path.find(':');
        const std::string_view entry = path.substr(0, colon);
        if (entry.starts_with('/')) {
            if (!out.empty()) out += ':';
            out += entry;
        }
        path = colon == std::string_view::npos ? std::string_view() : path.substr(colon + 1);
    }
    return out.empty() ? "/usr/bin:/bin" : out;
}

std::filesystem::path linkOpenerProgram() {
    if (!g_openerOverride.empty()) return g_openerOverride;
    for (const char* folder : kOpenerFolders) {
        std::filesystem::path candidate = std::filesystem::path(folder) / "xdg-open";
        if (::access(candidate.c_str(), X_OK) == 0) return candidate;
    }
    return {};
}

ScopedLinkOpener::ScopedLinkOpener(std::filesystem::path program) : previous_(std::move(g_openerOverride)) {
    g_openerOverride = std::move(program);
}
ScopedLinkOpener::~ScopedLinkOpener() { g_openerOverride = std::move(previous_); }

UrlRecorder::UrlRecorder() : previous_(g_recorder) { g_recorder = this; }
UrlRecorder::~UrlRecorder() { g_recorder = previous_; }

}  // namespace eng
