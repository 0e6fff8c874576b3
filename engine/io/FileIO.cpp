#include "engine/io/FileIO.h"

#include <fcntl.h>
#include <stdio.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <string>

#include "engine/core/Log.h"
#include "engine/io/DataFolder.h"

namespace eng {
namespace {
std::string errnoText() { return std::strerror(errno); }

bool writeAll(int fd, const std::uint8_t* data, std::size_t size) {
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data += n;
        size -= std::size_t(n);
    }
    return true;
}

// A crash after the rename but before this sync could lose the rename itself.
bool syncFolder(const std::filesystem::path& dir) {
    const int fd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

std::filesystem::path tempNameFor(const std::filesystem::path& file) {
    static std::atomic<unsigned> counter{0};
    auto name = file.filename().string();
    return file.parent_path() / ("." + name + ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
}
}  // namespace

bool writeFileAtomic(const std::filesystem::path& file, std::span<const std::uint8_t> bytes) {
    if (file.empty() || !file.has_filename()) {
        logLine("File write refused: no file name in '" + file.string() + "'");
        return false;
    }
    const auto temp = tempNameFor(file);
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) {
        logLine("File write failed for " + file.string() + ": " + errnoText());
        return false;
    }
    bool ok = writeAll(fd, bytes.data(), bytes.size());
    std::string failure = ok ? "" : "write: " + errnoText();
    if (ok && ::fsync(fd) != 0) {
        ok = false;
        failure = "fsync: " + errnoText();
    }
    if (::close(fd) != 0 && ok) {
        ok = false;
        failure = "close: " + errnoText();
    }
    if (ok && ::rename(temp.c_str(), file.c_str()) != 0) {
        ok = false;
        failure = "rename: " + errnoText();
    }
    if (!ok) {
        ::unlink(temp.c_str());
        logLine("File write failed for " + file.string() + " (" + failure + "); the old file is kept");
        return false;
    }
    if (!syncFolder(file.parent_path())) logLine("Folder sync failed after writing " + file.string() + ": " + errnoText());
    return true;
}

std::optional<std::vector<std::uint8_t>> readFile(const std::filesystem::path& file, std::size_t maxBytes) {
    // Opening a FIFO waits for a writer and a device may act on being opened:
    // look first, and open without blocking in case the name changed meanwhile.
    struct stat st {};
    if (::stat(file.c_str(), &st) != 0) {
        if (errno != ENOENT) logLine("File read failed for " + file.string() + ": " + errnoText());
        return std::nullopt;
    }
    if (!S_ISREG(st.st_mode)) {
        logLine("File read refused for " + file.string() + ": not a regular file");
        return std::nullopt;
    }
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) {
        if (errno != ENOENT) logLine("File read failed for " + file.string() + ": " + errnoText());
        return std::nullopt;
    }
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        logLine("File read refused for " + file.string() + ": not a regular file");
        ::close(fd);
        return std::nullopt;
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);  // a regular file: plain reads from here on
    if (std::uint64_t(st.st_size) > maxBytes) {
        logLine("File read refused for " + file.string() + ": " + std::to_string(st.st_size) + " bytes is over the limit of " +
                std::to_string(maxBytes));
        ::close(fd);
        return std::nullopt;
    }
    std::vector<std::uint8_t> out;
    out.reserve(std::size_t(st.st_size));
    std::uint8_t chunk[64 * 1024];
    for (;;) {
        const ssize_t n = ::read(fd, chunk, sizeof chunk);
        if (n < 0) {
            if (errno == EINTR) continue;
            logLine("File read failed for " + file.string() + ": " + errnoText());
            ::close(fd);
            return std::nullopt;
        }
        if (n == 0) break;
        if (out.size() + std::size_t(n) > maxBytes) {  // the file grew while we read it
            logLine("File read refused for " + file.string() + ": over the limit of " + std::to_string(maxBytes) + " bytes");
            ::close(fd);
            return std::nullopt;
        }
        out.insert(out.end(), chunk, chunk + n);
    }
    ::close(fd);
    return out;
}

bool isSafeFileName(std::string_view name) {
    if (name.empty() || name.size() > kMaxFileNameLength || name.front() == '.') return false;
    int dots = 0;
    for (const char c : name) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
        if (c == '.') {
            if (++dots > 1) return false;
        } else if (!plain) {
            return false;
        }
    }
    return true;
}

std::filesystem::path dataFile(std::string_view name) {
    if (!isSafeFileName(name)) {
        std::string shown;
        for (const char c : name.substr(0, kMaxFileNameLength))
            shown += (c >= 0x20 && c < 0x7f) ? c : '?';
        logLine("Refused file name '" + shown + "' (" + std::to_string(name.size()) + " bytes) from outside data");
        return {};
    }
    return DataFolder::path() / std::filesystem::path(std::string(name));
}

bool writeDataFile(std::string_view name, std::span<const std::uint8_t> bytes) {
    const auto file = dataFile(name);
    return !file.empty() && writeFileAtomic(file, bytes);
}

std::optional<std::vector<std::uint8_t>> readDataFile(std::string_view name, std::size_t maxBytes) {
    const auto file = dataFile(name);
    if (file.empty()) return std::nullopt;
    return readFile(file, maxBytes);
}

bool moveAside(const std::filesystem::path& file) {
    for (int n = 1; n < 10000; ++n) {
        auto target = file;
        target += ".damaged-" + std::to_string(n);
        // RENAME_NOREPLACE: two processes racing for the same number cannot overwrite each other's copy.
        if (::renameat2(AT_FDCWD, file.c_str(), AT_FDCWD, target.c_str(), RENAME_NOREPLACE) == 0) {
            syncFolder(file.parent_path());
            return true;
        }
        if (errno == EEXIST) continue;
        if (errno == EINVAL) {  // the file system has no RENAME_NOREPLACE
            std::error_code ec;
            if (std::filesystem::exists(target, ec)) continue;
            if (::rename(file.c_str(), target.c_str()) == 0) return true;
        }
        logLine("Could not move aside " + file.string() + ": " + errnoText());
        return false;
    }
    logLine("Could not move aside " + file.string() + ": too many damaged copies");
    return false;
}

namespace {
// ".<name>.tmp-<pid>-<n>" as tempNameFor makes them; 0 when the name is not one.
long tempFileOwner(const std::string& fileName) {
    if (fileName.size() < 2 || fileName[0] != '.') return 0;
    const auto mark = fileName.rfind(".tmp-");
    if (mark == std::string::npos || mark == 0) return 0;
    const std::string rest = fileName.substr(mark + 5);
    const auto dash = rest.find('-');
    if (dash == std::string::npos || dash == 0) return 0;
    long pid = 0;
    for (std::size_t i = 0; i < dash; ++i) {
        if (rest[i] < '0' || rest[i] > '9' || pid > 100000000) return 0;
        pid = pid * 10 + (rest[i] - '0');
    }
    for (std::size_t i = dash + 1; i < rest.size(); ++i)
        if (rest[i] < '0' || rest[i] > '9') return 0;
    return dash + 1 < rest.size() ? pid : 0;
}
}  // namespace

int removeStaleTempFiles(const std::filesystem::path& dir) {
    std::error_code ec;
    int removed = 0;
    for (const auto& entry : std::filesystem::directory_iterator(dir, ec)) {
        if (!entry.is_regular_file(ec)) continue;
        const long pid = tempFileOwner(entry.path().filename().string());
        if (pid <= 0) continue;
        // A writer that still runs may be about to rename its file.
        if (::kill(pid_t(pid), 0) == 0 || errno == EPERM) continue;
        if (std::filesystem::remove(entry.path(), ec)) ++removed;
    }
    if (removed > 0) logLine("Removed " + std::to_string(removed) + " unfinished temporary file(s) from " + dir.string());
    return removed;
}

}  // namespace eng
