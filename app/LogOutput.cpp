#include "app/LogOutput.h"

#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "engine/core/Log.h"
#include "engine/io/DataFolder.h"

std::filesystem::path routeLog(bool verbose) {
    // Finding the data folder may log (a folder made private, one for this run
    // only); those lines wait until it is known where the log goes.
    std::vector<std::string> early;
    std::filesystem::path file;
    eng::setLogToConsole(false);
    {
        eng::LogCapture capture;
        file = eng::DataFolder::path() / CommandLine::kLogFileName;
        early = capture.lines();
    }
    const bool opened = eng::openLogFile(file);
    eng::setLogToConsole(verbose || !opened);
    for (const std::string& line : early) eng::logLine(line);
    if (!opened) {
        eng::logLine("log: " + file.string() + " cannot be written; the log goes to the console only");
        return {};
    }
    return file;
}
