#include "engine/core/Log.h"

#include <cstdio>
#include <cstdlib>

namespace eng {
namespace {
LogCapture* g_capture = nullptr;
bool g_quiet = [] {
    const char* q = std::getenv("GAME_LOG_QUIET");
    return q && *q && *q != '0';
}();
}  // namespace

void logLine(std::string_view message) {
    std::string line(message);
    for (char& c : line)
        if (c == '\n' || c == '\r') c = ' ';
    for (LogCapture* c = g_capture; c; c = c->previous_) c->lines_.push_back(line);
    if (!g_quiet) {
        std::fwrite(line.data(), 1, line.size(), stderr);
        std::fputc('\n', stderr);
    }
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
