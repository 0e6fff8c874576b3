/*
 * Runs an HTTP server inside the test and lets a manager download from it. A test fills feed and
 * pictures, calls serve(), starts a manager, calls settle() until nothing is moving, and then
 * reads the counts. The server answers on its own threads, so what they share with the test is
 * kept under the mutex or is atomic. restart() ends the manager and reopens the profile but leaves
 * the server, the files and the counts, so a second start can be compared with the first.
 */
#pragma once
// The advert server a test runs: a feed at "/ad/1.json" and pictures under
// "/uploads/adverts/", counting the requests for each.
#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <map>
#include <mutex>
#include <thread>

#include "../../engine/io/LocalHttpServer.h"
#include "AdvertFixture.h"
#include "engine/io/Http.h"
#include "engine/io/ImageCodec.h"

namespace adtest {

// The width tells pictures apart. The values i * 7 wrap at 256 in the cast and give the same
// pattern on each run.
inline std::vector<std::uint8_t> pngOfWidth(int width) {
    eng::Image img(width, 4, 4);
    for (std::size_t i = 0; i < img.pixels.size(); ++i) img.pixels[i] = std::uint8_t(i * 7);
    return eng::encodePng(img);
}

// Makes one JSON object of the feed. The update time goes in twice: 10 for slot "1a" gives
// "updatetime":10 and a picture path ending in "1a.png?v=10". Nothing is escaped, so the arguments
// must hold no quotes or backslashes. @HOST@ stands in for the address, which is filled in when
// the feed is served.
inline std::string entry(const std::string& slotid, const std::string& package, long long updated, bool active = true,
                         const std::string& picture = "") {
    const std::string img = picture.empty() ? "/uploads/adverts/" + slotid + ".png?v=" + std::to_string(updated) : picture;
    return R"({"slotid":")" + slotid + R"(","updatetime":)" + std::to_string(updated) + R"(,"active":)" + (active ? "true" : "false") +
           R"(,"adurl":"market://details?id=)" + package + R"(&referrer=ias","imgurl":"@HOST@)" + img + R"("})";
}

class WebAdvertFixture : public ManagerFixture {
protected:
    // The handlers are in place before the server starts, and the host setting comes last because
    // the address is taken from the running server. feed and pictures are read at each request, so
    // a test may change them later under the mutex.
    void serve() {
        web.server.Get("/ad/1.json", [this](const httplib::Request&, httplib::Response& r) {
            ++feedHits;
            std::lock_guard<std::mutex> lock(mutex);
            std::string body = feed;
            // Works on a copy, so feed keeps its marks for the next request. Each round replaces
            // one mark of 6 characters until none is found.
            for (std::size_t at; (at = body.find("@HOST@")) != std::string::npos;) body.replace(at, 6, web.url(""));
            r.set_content(body, "application/json");
        });
        web.server.Get(R"(/uploads/adverts/(\w+)\.png)", [this](const httplib::Request& q, httplib::Response& r) {
            std::lock_guard<std::mutex> lock(mutex);
            // Counted before the lookup, so a request answered with 404 counts as well.
            ++pictureHits[q.matches[1]];
            const auto it = pictures.find(q.matches[1]);
            if (it == pictures.end()) {
                r.status = 404;
                return;
            }
            r.set_content(std::string(it->second.begin(), it->second.end()), "image/png");
        });
        web.server.set_keep_alive_max_count(1);  // a stop need not wait for idle connections
        web.start();
        client = std::make_unique<eng::HttpClient>();
        eng::Settings::set(eng::SettingKeys::adsHost, web.url(""));
    }
    void TearDown() override {
        client.reset();
        ManagerFixture::TearDown();
    }
    // Frames until every transfer and routine is done (a bound, not a timing check).
    void settle(int maxFrames = 3000) {
        rt.runFrames(2);  // a manager made just now starts its routines
        // All three must reach zero: a reply can have arrived without being handed over, and a
        // routine can still start another transfer. Needs client, so serve() must have run. When
        // the bound is reached the loop just ends, and the test's own checks have to notice.
        for (int i = 0; i < maxFrames && (client->inFlight() > 0 || client->readyCount() > 0 || rt.routineCount() > 0); ++i) {
            rt.runFrames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        rt.runFrames(20);  // past the save delay
    }
    int hits(const std::string& picture) {
        std::lock_guard<std::mutex> lock(mutex);
        // A picture not asked for yet is entered with 0, which leaves the total unchanged.
        return pictureHits[picture];
    }
    int totalPictureHits() {
        std::lock_guard<std::mutex> lock(mutex);
        int n = 0;
        for (const auto& [k, v] : pictureHits) n += v;
        return n;
    }
    // Every file under the test's folder that is not the profile: where the
    // manager wrote.
    std::vector<std::string> filesWritten() const {
        std::vector<std::string> out;
        for (const auto& e : std::filesystem::recursive_directory_iterator(dir.path)) {
            if (!e.is_regular_file()) continue;
            const std::string rel = std::filesystem::relative(e.path(), dir.path).string();
            // Compares the beginning only, so files the database keeps beside it under a longer
            // name are left out too.
            if (rel.rfind("profile.db", 0) == 0) continue;
            out.push_back(rel);
        }
        // A directory is walked in no fixed order.
        std::sort(out.begin(), out.end());
        return out;
    }
    // The order matters: the frames let the destruction happen while the profile is still open,
    // and only then is it saved, closed and opened again from the same file. The new client starts
    // with no transfers from the run before.
    void restart() {
        if (IAS_Manager* m = IAS_Manager::Instance.get()) eng::Destroy(m->gameObject(), 0);
        rt.runFrames(2);
        eng::Prefs::Save();
        eng::Prefs::close();
        eng::Prefs::open(dir.path / "profile.db");
        client = std::make_unique<eng::HttpClient>();
    }

    LocalHttpServer web;
    std::unique_ptr<eng::HttpClient> client;
    // Guards feed, pictures and pictureHits. It cannot be locked twice by one thread, so hits()
    // and totalPictureHits() must not be called while holding it.
    std::mutex mutex;
    std::string feed;
    std::map<std::string, std::vector<std::uint8_t>> pictures;
    std::map<std::string, int> pictureHits;
    std::atomic<int> feedHits{0};
};

}  // namespace adtest
