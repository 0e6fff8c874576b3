// Process start to the first frame of the main menu and to the city's first
// playable frame (the car placed and waiting for the throttle), whole-process
// runs of the game off screen, interleaved with a baseline process that opens
// the same engine on an empty scene. Two clocks: the game's own line
// ("startup: first frame N ms after start") and the time from spawning the
// process to that line reaching us.
//   bench_startup [--rounds N] (Google Benchmark flags are ignored)
#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include <unistd.h>

#include "bench/common/Median.h"

namespace {

using Clock = std::chrono::steady_clock;

struct Sample {
    double gameMs = -1;     // printed by the process
    double spawnMs = -1;    // spawn to the line arriving here
    double residentMiB = 0;
    bool playable = true;   // for the city: Step 5 at that frame
};

Sample runOnce(const std::string& command, bool wantPlayable) {
    Sample s;
    const auto t0 = Clock::now();
    FILE* p = popen((command + " 2>&1").c_str(), "r");
    if (!p) return s;
    std::array<char, 1024> buf;
    bool sawStep5 = false;
    while (fgets(buf.data(), int(buf.size()), p)) {
        const char* line = std::strstr(buf.data(), "startup: first frame ");
        if (line && s.gameMs < 0) {
            s.spawnMs = std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
            std::sscanf(line, "startup: first frame %lf ms after start, %lf MiB", &s.gameMs, &s.residentMiB);
        }
        if (std::strncmp(buf.data(), "Step=5", 6) == 0) sawStep5 = true;
    }
    const int status = pclose(p);
    if (status != 0) s.gameMs = -1;
    if (wantPlayable) s.playable = sawStep5;
    return s;
}

}  // namespace

using bench::median;

int main(int argc, char** argv) {
    int rounds = 7;
    for (int i = 1; i < argc; ++i)
        if (!std::strcmp(argv[i], "--rounds") && i + 1 < argc) rounds = std::max(1, std::atoi(argv[++i]));
    const auto dataDir = std::filesystem::temp_directory_path() / ("bench-startup-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dataDir);
    // --verbose: the start-up line comes on the console as well as into the log file.
    const std::string game = std::string(GAME_BINARY) + " --offscreen --verbose --data-dir " + dataDir.string();
    struct Case {
        const char* name;
        std::string command;
        bool playable;
    } cases[] = {
        {"bare engine, empty scene", BARE_BINARY, false},
        {"main menu", game + " --scene Menu --frames 1", false},
        {"city, first playable frame", game + " --scene FreeFlight --frames 1 --dump-state", true},
    };
    std::vector<Sample> samples[3];
    runOnce(cases[2].command, true);  // the first start writes the profile; not counted
    for (int r = 0; r < rounds; ++r)
        for (int k = 0; k < 3; ++k) samples[k].push_back(runOnce(cases[k].command, cases[k].playable));

    std::printf("start-up off screen, median of %d interleaved runs\n", rounds);
    std::printf("%-28s %12s %12s %10s %12s\n", "", "game's clock", "from spawn", "resident", "vs baseline");
    double baseGame = 0, baseSpawn = 0;
    int rc = 0;
    for (int k = 0; k < 3; ++k) {
        std::vector<double> g, sp, mem;
        bool ok = true;
        for (const Sample& s : samples[k]) {
            if (s.gameMs < 0 || !s.playable) ok = false;
            g.push_back(s.gameMs);
            sp.push_back(s.spawnMs);
            mem.push_back(s.residentMiB);
        }
        if (!ok) {
            std::printf("%-28s a run failed or was not playable at its first frame: %s\n", cases[k].name, cases[k].command.c_str());
            rc = 1;
            continue;
        }
        const double mg = median(g), ms = median(sp);
        if (k == 0) {
            baseGame = mg;
            baseSpawn = ms;
        }
        std::printf("%-28s %9.0f ms %9.0f ms %6.0f MiB %6.2fx %4.2fx\n", cases[k].name, mg, ms, median(mem), mg / baseGame, ms / baseSpawn);
    }
    std::filesystem::remove_all(dataDir);
    return rc;
}
