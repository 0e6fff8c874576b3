// The statistics request of the game binary itself, start after start, with
// the web client and settings the app wires up: one "new" on the very first
// start, "visit" on every later one, nothing without a host; a server that
// hangs or talks garbage never stops the menu's frames (the run reaches its
// frame count and quits while the request is still out).
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <mutex>
#include <string>
#include <vector>

#include "../../engine/io/LocalHttpServer.h"
#include "../../engine/prefs/TempDir.h"
#include "engine/io/PrefStore.h"

namespace {

struct GameRun {
    int status = -1;
    std::string out;
};

GameRun runMenu(const std::string& dataDir, const std::string& host, int frames = 600) {
    const std::string cmd = std::string(GAME_BINARY) + " --headless --scene Menu --dump-state --frames " + std::to_string(frames) +
                            " --data-dir " + dataDir + " --set host.stats=" + host + " 2>&1";
    GameRun r;
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return r;
    std::array<char, 512> buf;
    while (fgets(buf.data(), int(buf.size()), p)) r.out += buf.data();
    r.status = pclose(p);
    return r;
}

int saved(const TempDir& dir, const char* key, int fallback) {
    auto store = eng::PrefStore::open(dir.path / "profile.db");
    return store ? store->getInt(key, fallback) : fallback;
}

class StatRequestRun : public ::testing::Test {
protected:
    void SetUp() override {
        web.server.Get("/heli/version.php", [this](const httplib::Request& q, httplib::Response& r) {
            std::lock_guard<std::mutex> lock(mutex);
            queries.push_back(q.get_param_value("do") + "/" + q.get_param_value("type"));
            r.set_content(answer, "text/plain");
        });
        web.start();
    }
    std::vector<std::string> sent() {
        std::lock_guard<std::mutex> lock(mutex);
        return queries;
    }

    LocalHttpServer web;
    std::mutex mutex;
    std::vector<std::string> queries;
    std::string answer = "3\n4";
    TempDir dir;
};

TEST_F(StatRequestRun, OneNewInstallThenVisits) {
    GameRun first = runMenu(dir.path.string(), web.url(""));
    ASSERT_EQ(first.status, 0) << first.out;
    EXPECT_EQ(sent(), std::vector<std::string>{"new/Patrolia"});
    EXPECT_EQ(saved(dir, "firstlaunch", 0), 1);
    EXPECT_EQ(saved(dir, "pubprovider", 0), 3) << "the answer reached the profile";

    for (int start = 2; start <= 3; ++start) {
        GameRun later = runMenu(dir.path.string(), web.url(""));
        ASSERT_EQ(later.status, 0) << later.out;
        ASSERT_EQ(sent().size(), std::size_t(start));
        EXPECT_EQ(sent().back(), "visit/Patrolia");
    }
}

TEST_F(StatRequestRun, WithoutAHostNothingIsSent) {
    GameRun r = runMenu(dir.path.string(), "");
    ASSERT_EQ(r.status, 0) << r.out;
    EXPECT_TRUE(sent().empty());
    EXPECT_EQ(saved(dir, "firstlaunch", 0), 0) << "the install is still to be reported";
}

TEST_F(StatRequestRun, ABadServerNeverStopsTheFrames) {
    SilentServer silent;
    web.server.Get("/garbage/heli/version.php", [](const httplib::Request&, httplib::Response& r) {
        std::string noise(3000, '\0');
        for (std::size_t i = 0; i < noise.size(); ++i) noise[i] = char((i * 2654435761u) >> 13);
        r.set_content(noise, "application/octet-stream");
    });
    const struct {
        const char* what;
        std::string host;
    } cases[] = {{"hangs", silent.url("")}, {"answers garbage", web.url("/garbage")}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir fresh;
        GameRun r = runMenu(fresh.path.string(), c.host, 300);
        // The frame count is only reached by frames that kept coming.
        ASSERT_EQ(r.status, 0) << r.out;
        EXPECT_NE(r.out.find("Step="), std::string::npos) << r.out;
        EXPECT_EQ(r.out.find("Sanitizer"), std::string::npos) << r.out;
        EXPECT_EQ(saved(fresh, "firstlaunch", 0), 1);
        EXPECT_EQ(saved(fresh, "pubprovider", -7), -7) << "nothing taken from a bad answer";
    }
}

}  // namespace
