#pragma once
// Where the debug log goes for a run of the game: the log file in the data
// folder always, the console too with --verbose. A data folder that cannot be
// written leaves the log on the console, with one line saying so.
#include <filesystem>

// Opens the log file (the run before kept as ".1") and sets the console;
// lines logged while the data folder is found reach both places as well.
// Returns the log file, empty when the log stays on the console.
std::filesystem::path routeLog(bool verbose);
