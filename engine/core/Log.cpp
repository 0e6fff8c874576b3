#include "engine/core/Log.h"

#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <system_error>

namespace eng {
namespace {
LogCapture* g_capture = nullptr;
bool g_quiet = [] {
    const char* q = std::getenv("GAME_LOG_QUIET");
    return q && *q && *q != '0';
}();
bool g_console = true;
std::FILE* g_file = nullptr;
std::filesystem::path g_filePath;
// Worker threads log too (the web requests); a line is written whole.
std::mutex g_writeMutex;

void writeLine(std::FILE* to, const std::string& line) {
    std::fwrite(line.data(), 1, line.size(), to);
    std::fputc('\n', to);
}
}  // namespace

void logLine(std::string_view message) {
    std::string line(message);
    for (char& c : line)
        if (c == '\n' || c == '\r') c = ' ';
    std::lock_guard lock(g_writeMutex);
    for (LogCapture* c = g_capture; c; c = c->previous_) c->lines_.push_back(line);
    if (g_file) {
        writeLine(g_file, line);
        std::fflush(g_file);  // the last lines before a crash are the ones that matter
    }
    if (g_console && !g_quiet) writeLine(stderr, line);
}

bool openLogFile(const std::filesystem::path& path) {
    std::error_code ec;
    std::filesystem::path previous = path;
    previous += ".1";
    // Probe first, so a folder that cannot be written keeps the old logs as they are.
    const bool hadOne = std::filesystem::exists(path, ec);
    std::FILE* probe = std::fopen(path.c_str(), "a");
    if (!probe) return false;
    std::fclose(probe);
    if (hadOne) std::filesystem::rename(path, previous, ec);
    std::FILE* f = std::fopen(path.c_str(), "w");
    if (!f) return false;
    std::lock_guard lock(g_writeMutex);
    if (g_file) std::fclose(g_file);
    g_file = f;
    g_filePath = path;
    return true;
}

void closeLogFile() {
    std::lock_guard lock(g_writeMutex);
    if (g_file) std::fclose(g_file);
    g_file = nullptr;
    g_filePath.clear();
}

std::filesystem::path logFilePath() {
    std::lock_guard lock(g_writeMutex);
    return g_filePath;
}

void setLogToConsole(bool on) {
    std::lock_guard lock(g_writeMutex);
    g_console = on;
}

bool logToConsole() {
    std::lock_guard lock(g_writeMutex);
    return g_console;
}

LogCapture::LogCapture() : previous_(g_capture) { g_capture = this; }
LogCapture::~LogCapture() {
    // Captures are strictly nested (RAII), so this is the innermost one.
    g_capture = previous_;
}

int LogCapture::count(std::string_view needle) const {
    int n = 0;
    for (const auto& l : lines_)
        if (l.find(needle) != std::string::npos) ++n;
    return n;
}

}  // namespace eng
