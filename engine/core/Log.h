#pragma once
// The one-line debug log. Every message is a single line; it goes to the log
// file when one is open and to stderr while the console is on (the default;
// GAME_LOG_QUIET=1 turns the console off for test runs). Tests can capture
// lines to check that a fault was reported exactly once.
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

void logLine(std::string_view message);

// Starts writing the log to `path`, emptied first; a log already there is kept
// as `path` + ".1" (the one before that is dropped), so the file never grows
// past one run. False, with nothing changed, when the file cannot be written.
bool openLogFile(const std::filesystem::path& path);
void closeLogFile();
// The open log file, empty when there is none.
std::filesystem::path logFilePath();
// Whether lines also reach stderr (GAME_LOG_QUIET still keeps them off).
void setLogToConsole(bool on);
bool logToConsole();

// Collects log lines while alive (lines still reach the file and stderr). Nestable.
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
