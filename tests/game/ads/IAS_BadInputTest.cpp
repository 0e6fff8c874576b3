// Hostile answers from the advert server, as one table: nothing crashes,
// nothing is written outside the data folder, and what cannot be used is
// left out (a bad feed changes nothing; a bad entry or picture is skipped).
#include <functional>

#include "WebAdvertFixture.h"
#include "game/ads/IAS_StateCodec.h"
#include "game/core/ProfileKeys.h"

namespace {

using adtest::entry;

// A PNG whose header claims 40 000 x 40 000 pixels, with a correct checksum.
std::vector<std::uint8_t> hugePngHeader() {
    auto crc = [](const std::uint8_t* p, std::size_t n) {
        std::uint32_t c = 0xFFFFFFFFu;
        for (std::size_t i = 0; i < n; ++i) {
            c ^= p[i];
            for (int k = 0; k < 8; ++k) c = (c >> 1) ^ (0xEDB88320u & (0u - (c & 1u)));
        }
        return c ^ 0xFFFFFFFFu;
    };
    std::vector<std::uint8_t> b = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R'};
    auto be32 = [&](std::uint32_t v) {
        for (int i = 3; i >= 0; --i) b.push_back(std::uint8_t(v >> (8 * i)));
    };
    be32(40000);
    be32(40000);
    for (std::uint8_t v : {8, 6, 0, 0, 0}) b.push_back(v);
    be32(crc(b.data() + 12, 17));
    // Empty "IDAT" and "IEND" chunks too, so the size is what refuses it, not a missing chunk.
    for (int v : {0, 0, 0, 0, 0x49, 0x44, 0x41, 0x54, 0x35, 0xAF, 0x06, 0x1E, 0, 0, 0, 0, 0x49, 0x45, 0x4E, 0x44, 0xAE, 0x42, 0x60, 0x82})
        b.push_back(std::uint8_t(v));
    return b;
}

class IasBadInput : public adtest::WebAdvertFixture {};

TEST_F(IasBadInput, HostileFeedsAndPicturesAreHarmless) {
    client = std::make_unique<eng::HttpClient>();
    std::string many = R"({"slots":[)";
    for (int i = 0; i < 100000; ++i) many += std::string(i ? "," : "") + R"({"slotid":")" + std::to_string(i + 1) + R"(a"})";
    many += "]}";
    const struct Case {
        const char* what;
        std::string feed;
        std::size_t slots;  // in the live data afterwards (0: no feed taken)
        std::vector<std::string> files;
        std::function<void(httplib::Server&)> routes;
    } cases[] = {
        {"not JSON", "{{{ nope", 0, {}, {}},
        {"100 000 slots", many, 0, {}, {}},
        {"slot id with a path", R"({"slots":[)" + entry("../1a", "p.a", 1, true, "/uploads/adverts/1a.png") + "]}", 1, {"data/IAS_1a.png"}, {}},
        {"upper-case letter", R"({"slots":[)" + entry("1A", "p.a", 1) + "]}", 0, {}, {}},
        {"two letters", R"({"slots":[)" + entry("1ab", "p.a", 1) + "]}", 0, {}, {}},
        {"empty slot id", R"({"slots":[)" + entry("", "p.a", 1, true, "/uploads/adverts/1a.png") + "]}", 0, {}, {}},
        {"picture outside the advert folder", R"({"slots":[)" + entry("1a", "p.a", 1, true, "/pictures/1a.png") + "]}", 0, {}, {}},
        {"picture with a huge header", R"({"slots":[)" + entry("1a", "p.a", 1, true, "/uploads/adverts/huge.png") + "]}", 1, {},
         [](httplib::Server& s) {
             s.Get("/uploads/adverts/huge.png", [](const httplib::Request&, httplib::Response& r) {
                 const auto b = hugePngHeader();
                 r.set_content(std::string(b.begin(), b.end()), "image/png");
             });
         }},
        {"picture redirected to a file", R"({"slots":[)" + entry("1a", "p.a", 1, true, "/uploads/adverts/moved.png") + "]}", 1, {},
         [](httplib::Server& s) { s.Get("/uploads/adverts/moved.png", [](const httplib::Request&, httplib::Response& r) { r.set_redirect("file:///etc/passwd"); }); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir caseDir;
        eng::Prefs::close();
        eng::DataFolder::reset();
        eng::DataFolder::setOverride(caseDir.path / "data");
        eng::Prefs::open(caseDir.path / "profile.db");
        LocalHttpServer server;
        server.server.set_keep_alive_max_count(1);  // a stop need not wait for idle connections
        std::string body = c.feed;
        for (std::size_t at; (at = body.find("@HOST@")) != std::string::npos;) body.replace(at, 6, "");
        server.server.Get("/ad/1.json", [&](const httplib::Request&, httplib::Response& r) {
            std::string b = body;
            r.set_content(b, "application/json");
        });
        server.server.Get(R"(/uploads/adverts/1a\.png)", [](const httplib::Request&, httplib::Response& r) {
            const auto b = adtest::pngOfWidth(3);
            r.set_content(std::string(b.begin(), b.end()), "image/png");
        });
        if (c.routes) c.routes(server.server);
        server.start();
        // The picture addresses are relative to the test server.
        for (std::size_t at; (at = body.find("\"imgurl\":\"/")) != std::string::npos;) body.insert(at + 10, server.url(""));
        eng::Settings::set(eng::SettingKeys::adsHost, server.url(""));
        IAS_Manager* m = startManager();
        settle();
        std::size_t slots = m->advertData.empty() ? 0 : m->advertData[0].slotInts.size();
        EXPECT_EQ(slots, c.slots);
        std::vector<std::string> files;
        for (const auto& e : std::filesystem::recursive_directory_iterator(caseDir.path))
            if (e.is_regular_file() && e.path().filename().string().rfind("profile.db", 0) != 0)
                files.push_back(std::filesystem::relative(e.path(), caseDir.path).string());
        EXPECT_EQ(files, c.files);
        if (c.files.empty()) {
            EXPECT_FALSE(IAS_Manager::IsAdReady(0, 1)) << "never shown broken";
        }
        eng::Destroy(m->gameObject(), 0);
        rt.runFrames(2);
    }
}

TEST_F(IasBadInput, AServerThatNeverAnswersOrRedirectsAwayLeavesTheCacheInUse) {
    SilentServer silent;
    LocalHttpServer redirecting;
    redirecting.server.set_keep_alive_max_count(1);
    redirecting.server.Get("/ad/1.json", [](const httplib::Request&, httplib::Response& r) { r.set_redirect("file:///etc/passwd"); });
    redirecting.start();
    client = std::make_unique<eng::HttpClient>();
    for (const std::string& host : {silent.url(""), redirecting.url("")}) {
        SCOPED_TRACE(host);
        // Cached state from an earlier run: slot 1 with one advert.
        IAS_AdvertData cached(1);
        cached[0].slotInts.push_back(adtest::slot(1, {{'a', "p.a"}}));
        profile::Set(profile::advertData, ias::EncodeStateText(cached));
        eng::Settings::set(eng::SettingKeys::adsHost, host);
        eng::GameObject* g = eng::GameObject::Create("IASController");
        auto* m = g->AddComponent<IAS_Manager>();
        m->feedLimits.total = std::chrono::milliseconds(300);
        settle();
        EXPECT_EQ(client->inFlight(), 0u) << "the feed request has ended";
        ASSERT_EQ(m->advertData.size(), 1u);
        EXPECT_EQ(IAS_Manager::GetAdPackageName(0, 1), "p.a");
        EXPECT_TRUE(filesWritten().empty());
        eng::Destroy(g, 0);
        rt.runFrames(2);
    }
}

}  // namespace
