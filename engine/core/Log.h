#pragma once
// The one-line debug log. Every message is a single line on stderr; tests can
// capture lines to check that a fault was reported exactly once.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

void logLine(std::string_view message);

// Collects log lines while alive (lines still reach stderr). Nestable.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;
    const std::vector<std::string>& lines() const { return lines_; }
    int count(std::string_view needle) const;
    void clear() { lines_.clear(); }

private:
    friend void logLine(std::string_view);
    std::vector<std::string> lines_;
    LogCapture* previous_;
};

}  // namespace eng
