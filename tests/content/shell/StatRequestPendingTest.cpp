// The real menu while its statistics request is still out: a server that
// never answers, and one that sends half a page of garbage and then stalls.
// The menu must keep drawing frames and take clicks all the while; the
// figure that proves it is the request still being in flight after them (a
// frame that waited for it would have outlived the server's stall).
#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <mutex>
#include <string>

#include "../../engine/io/LocalHttpServer.h"
#include "ClickSession.h"
#include "engine/io/Http.h"
#include "game/core/ProfileKeys.h"

namespace shelltest {
namespace {

using Clock = std::chrono::steady_clock;

class StatRequestPending : public ClickSession {
protected:
    void SetUp() override {
        ClickSession::SetUp();
        web.server.Get("/heli/version.php", [this](const httplib::Request& q, httplib::Response& r) {
            note(q.get_param_value("do"));
            r.set_chunked_content_provider("text/plain", [this](std::size_t, httplib::DataSink& sink) {
                const std::string noise = "\x7f\xfe" + std::string(900, '#') + "\n\x01";
                sink.write(noise.data(), noise.size());
                waitForRelease();
                sink.write(noise.data(), noise.size());
                sink.done();
                return true;
            });
        });
        web.start();
        client = std::make_unique<eng::HttpClient>();
    }
    void TearDown() override {
        release();
        client.reset();
        ClickSession::TearDown();
    }
    void note(const std::string& what) {
        std::lock_guard<std::mutex> lock(mutex);
        queries.push_back(what);
        cv.notify_all();
    }
    std::size_t received() {
        std::lock_guard<std::mutex> lock(mutex);
        return queries.size();
    }
    // The stall ends when the test says so, or after a while: a frame that
    // waited for the answer would come back only then. The while is long: the
    // loading screen's city is built on a worker, slow under sanitizers on a
    // busy machine, and the request must still be out when Go shows.
    void waitForRelease() {
        std::unique_lock<std::mutex> lock(mutex);
        cv.wait_for(lock, std::chrono::seconds(60), [this] { return released; });
    }
    void release() {
        std::lock_guard<std::mutex> lock(mutex);
        released = true;
        cv.notify_all();
    }
    // Frames while the request is out, timed one by one for the record.
    int framesWhilePending(int n, double& slowestMs) {
        int pending = 0;
        for (int i = 0; i < n; ++i) {
            const auto t0 = Clock::now();
            frames(1);
            slowestMs = std::max(slowestMs, std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
            if (client->inFlight() == 1) ++pending;
        }
        return pending;
    }

    LocalHttpServer web;
    SilentServer silent;
    std::unique_ptr<eng::HttpClient> client;
    std::mutex mutex;
    std::condition_variable cv;
    std::vector<std::string> queries;
    bool released = false;
};

TEST_F(StatRequestPending, TheMenuKeepsGoingWhileTheServerStalls) {
    const struct {
        const char* server;
        bool answers;  // sends anything at all
    } cases[] = {{"stalls after half a page of garbage", true}, {"never answers", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.server);
        Config::StatOnce = false;  // a new process each time
        eng::Settings::set(eng::SettingKeys::statsHost, c.answers ? web.url("") : silent.url(""));
        start("Menu");
        if (c.answers) {
            ASSERT_TRUE(waitFor([&] { return received() == 1; }, 10.f)) << "the server never got the request";
        }
        ASSERT_EQ(client->inFlight(), 1u);

        double slowestMs = 0;
        constexpr int kFrames = 120;
        EXPECT_EQ(framesWhilePending(kFrames, slowestMs), kFrames);
        // A click on the menu still works, and the loading screen runs its course.
        ASSERT_TRUE(click("Play"));
        ASSERT_TRUE(waitFor([] { return shown("BtGo"); }, 10.f));
        EXPECT_EQ(client->inFlight(), 1u) << "the frames above all ran while the request was out";
        std::printf("[ stat ] %s: %d frames while pending, slowest %.1f ms\n", c.server, kFrames, slowestMs);
        if (c.answers) {
            release();
            ASSERT_TRUE(waitFor([&] { return client->inFlight() == 0 && client->readyCount() == 0 && rt.routineCount() == 0; }, 10.f));
            frames(2);
            EXPECT_EQ(Config::PubProvider, 0) << "garbage sets nothing";
            EXPECT_EQ(Config::PubHz, 2);
            EXPECT_FALSE(eng::Prefs::HasKey(profile::pubProvider.name));
        }
        EXPECT_EQ(profile::Get(profile::firstLaunch), 1);
    }
    EXPECT_EQ(queries, std::vector<std::string>{"new"}) << "only the first start is a new installation";
}

}  // namespace
}  // namespace shelltest
