// Resident memory of the game off screen against the engine's empty GL
// window (the baseline), measured in the same run, with consent given: the menu and the city at
// their first frame, after play (the game's last --stats line: the city after
// 20 s, once traffic has filled in and the dispatcher's first call is on
// screen; the menu after 14 s, its last 10 at rest) and at their peak (the
// kernel's maximum resident size of the finished process).
// Goals: the menu within 20 MiB and the city within 120 MiB of the baseline.
//   bench_memory [--rounds N] [--frames N (city)] [--menu-frames N] [--game BINARY --no-stats]
// (--game measures another build of the game; --no-stats for one without that option.)
#include <sys/resource.h>
#include <sys/wait.h>
#include <spawn.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/common/Median.h"
#include "engine/io/DataFolder.h"
#include "engine/io/PrefStore.h"
#include "game/core/ProfileKeys.h"

extern char** environ;


namespace {

struct Sample {
    bool ok = false;
    double firstMiB = 0;   // at the first frame
    double steadyMiB = 0;  // the last --stats line (0 when the run printed none)
    double peakMiB = 0;    // the process's maximum resident size
};

// Runs argv to its end, reading its output; the peak comes from wait4's rusage.
Sample runOnce(const std::vector<std::string>& args) {
    Sample s;
    int out[2];
    if (pipe(out) != 0) return s;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    posix_spawn_file_actions_adddup2(&actions, out[1], 2);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    std::vector<char*> argv;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    if (spawned != 0) {
        close(out[0]);
        return s;
    }
    FILE* in = fdopen(out[0], "r");
    char line[1024];
    bool sawFirst = false;
    while (in && fgets(line, sizeof line, in)) {
        double ms = 0, mib = 0;
        if (const char* f = std::strstr(line, "startup: first frame "))
            sawFirst = std::sscanf(f, "startup: first frame %lf ms after start, %lf MiB", &ms, &s.firstMiB) == 2;
        if (const char* st = std::strstr(line, "stats: ")) {
            const char* r = std::strstr(st, "allocations/frame, ");
            if (r && std::sscanf(r, "allocations/frame, %lf MiB", &mib) == 1) s.steadyMiB = mib;
        }
    }
    if (in) fclose(in);
    int status = 0;
    rusage usage{};
    if (wait4(pid, &status, 0, &usage) != pid) return s;
    s.peakMiB = double(usage.ru_maxrss) / 1024.0;  // KiB on Linux
    s.ok = sawFirst && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    return s;
}

}  // namespace

using bench::median;

int main(int argc, char** argv) {
    // The menu draws 60 frames a second for 4 s, then 2 a second at rest.
    int rounds = 3, frames = 1200, menuFrames = 260;
    std::string binary = GAME_BINARY;
    bool stats = true;
    for (int i = 1; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--game") && i + 1 < argc) binary = argv[++i];
        if (!std::strcmp(argv[i], "--no-stats")) stats = false;
        if (!std::strcmp(argv[i], "--rounds") && i + 1 < argc) rounds = std::max(1, std::atoi(argv[++i]));
        if (!std::strcmp(argv[i], "--frames") && i + 1 < argc) frames = std::max(2, std::atoi(argv[++i]));
        if (!std::strcmp(argv[i], "--menu-frames") && i + 1 < argc) menuFrames = std::max(2, std::atoi(argv[++i]));
    }
    const auto dataDir = std::filesystem::temp_directory_path() / ("bench-memory-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dataDir);
    // Real-time frames at the game's usual cap: uncapped, the software rasteriser
    // falls behind and the frames queued in the driver would be measured too.
    auto with = [&](const char* scene, int count) {
        std::vector<std::string> a = {binary, "--offscreen", "--max-fps", "60", "--data-dir", dataDir.string(), "--frames",
                                      std::to_string(count), "--scene", scene};
        // A game with --stats keeps its log in a file unless asked: the first-frame line is read from the console.
        if (stats) a.insert(a.end(), {"--stats", "--verbose"});
        return a;
    };
    struct Case {
        const char* name;
        std::vector<std::string> args;
        double goalAbove;  // MiB above the baseline; 0: the baseline itself
    } cases[] = {
        {"empty GL window (baseline)", {BARE_BINARY}, 0},
        {"main menu", with("Menu", menuFrames), 20},
        {"city", with("FreeFlight", frames), 120},
    };
    runOnce(with("FreeFlight", 2));  // the first start writes the profile; not counted
    // Consent given, as for every player past the first start: the menu then
    // shows its 3D set (car, officer, turntable), which it hides before.
    eng::DataFolder::setOverride(dataDir);
    eng::Prefs::openDefault();
    profile::Set(profile::privacyPanelOk, 1);
    profile::Flush();
    eng::Prefs::close();
    std::vector<Sample> samples[3];
    for (int r = 0; r < rounds; ++r)
        for (int k = 0; k < 3; ++k) samples[k].push_back(runOnce(cases[k].args));

    std::printf("resident memory off screen, median of %d interleaved runs (city %d frames, menu %d)\n", rounds, frames, menuFrames);
    std::printf("%-28s %12s %12s %12s %14s %8s\n", "", "first frame", "after play", "peak", "above baseline", "goal");
    double base = 0;
    int rc = 0;
    for (int k = 0; k < 3; ++k) {
        std::vector<double> first, steady, peak;
        bool ok = true;
        for (const Sample& s : samples[k]) {
            ok = ok && s.ok;
            first.push_back(s.firstMiB);
            steady.push_back(s.steadyMiB > 0 ? s.steadyMiB : s.firstMiB);
            peak.push_back(s.peakMiB);
        }
        if (!ok) {
            std::printf("%-28s a run failed\n", cases[k].name);
            rc = 1;
            continue;
        }
        const double f = median(first), st = median(steady), p = median(peak);
        if (k == 0) base = st;
        if (k == 0)
            std::printf("%-28s %8.0f MiB %8.0f MiB %8.0f MiB %14s %8s\n", cases[k].name, f, st, p, "", "");
        else
            std::printf("%-28s %8.0f MiB %8.0f MiB %8.0f MiB %10.0f MiB %4.0f MiB %s\n", cases[k].name, f, st, p, st - base,
                        cases[k].goalAbove, st - base <= cases[k].goalAbove ? "met" : "missed");
    }
    std::filesystem::remove_all(dataDir);
    return rc;
}
