// Web requests against a server started by the test: bodies as text, bytes
// and pictures, failures with their limits, hand-over on the main thread.
#include <gtest/gtest.h>

#include <thread>

#include "LocalHttpServer.h"
#include "TestPictures.h"
#include "engine/io/Http.h"
#include "engine/io/Json.h"
#include "engine/io/Settings.h"

using namespace eng;

namespace {
struct Greeting {
    std::string hello;
    std::vector<int> numbers;
    static constexpr auto jsonFields() {
        return std::tuple{jsonField("hello", &Greeting::hello), jsonField("numbers", &Greeting::numbers)};
    }
};

std::string asString(const std::vector<std::uint8_t>& b) { return {b.begin(), b.end()}; }

class Http : public ::testing::Test {
protected:
    Runtime rt;
    LocalHttpServer web;
    SilentServer silent;
    std::unique_ptr<HttpClient> client;
    const std::string png = asString(encodePng(gradientPicture(40, 30, 4)));
    const std::string jpeg = asString(encodeJpeg(gradientPicture(64, 32, 3), 75));

    void SetUp() override {
        Settings::clear();
        auto& s = web.server;
        s.Get("/json", [](const httplib::Request&, httplib::Response& r) {
            r.set_content(R"({"hello": "world", "numbers": [1, 2, 3]})", "application/json");
        });
        s.Get("/png", [this](const httplib::Request&, httplib::Response& r) { r.set_content(png, "image/png"); });
        s.Get("/jpeg", [this](const httplib::Request&, httplib::Response& r) { r.set_content(jpeg, "image/jpeg"); });
        s.Get("/garbage", [](const httplib::Request&, httplib::Response& r) {
            std::string g(3000, '\0');
            for (std::size_t i = 0; i < g.size(); ++i) g[i] = char((i * 2654435761u) >> 13);
            r.set_content(g, "image/png");
        });
        s.Get("/missing", [](const httplib::Request&, httplib::Response& r) {
            r.status = 404;
            r.set_content("no such thing", "text/plain");
        });
        s.Get("/big", [](const httplib::Request&, httplib::Response& r) { r.set_content(std::string(300000, 'b'), "text/plain"); });
        // No length announced: the limit has to hold while the data streams in.
        s.Get("/endless", [](const httplib::Request&, httplib::Response& r) {
            r.set_chunked_content_provider("text/plain", [](std::size_t offset, httplib::DataSink& sink) {
                if (offset >= (std::size_t(64) << 20)) {
                    sink.done();
                    return true;
                }
                const std::string chunk(64 * 1024, 'e');
                return sink.write(chunk.data(), chunk.size());
            });
        });
        s.Get("/loop", [](const httplib::Request&, httplib::Response& r) { r.set_redirect("/loop"); });
        // A redirect that points nowhere: its body is not the thing asked for.
        s.Get("/empty-location", [](const httplib::Request&, httplib::Response& r) {
            r.status = 302;
            r.set_header("Location", "");
            r.set_content("moved, somewhere", "text/plain");
        });
        s.Get("/no-location", [](const httplib::Request&, httplib::Response& r) {
            r.status = 301;
            r.set_content("moved, somewhere", "text/plain");
        });
        s.Get("/to-file", [](const httplib::Request&, httplib::Response& r) { r.set_redirect("file:///etc/passwd"); });
        s.Get("/to-json", [](const httplib::Request&, httplib::Response& r) { r.set_redirect("/json"); });
        s.Get(R"(/chain/(\d+))", [](const httplib::Request& q, httplib::Response& r) {
            const int n = std::stoi(q.matches[1]);
            if (n == 0) r.set_content("end of chain", "text/plain");
            else r.set_redirect("/chain/" + std::to_string(n - 1));
        });
        web.start();
        client = std::make_unique<HttpClient>();
    }
    void TearDown() override {
        client.reset();
        Settings::clear();
    }

    // Steps frames until the request is handed over (a safety bound, not a timing check).
    void finish(const std::shared_ptr<HttpRequest>& req) {
        for (int i = 0; i < 20000 && !req->isDone(); ++i) {
            rt.step(0.02f);
            if (!req->isDone()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        ASSERT_TRUE(req->isDone()) << req->url();
    }
};

struct Fetcher : Behaviour {
    HttpClient* client = nullptr;
    std::string url;
    std::shared_ptr<HttpRequest> req;
    bool doneWhenResumed = false;
    std::thread::id resumedOn;
    std::string body;
    Routine fetch() {
        req = client->get(url);
        co_await WaitFor(req);
        doneWhenResumed = req->isDone();
        resumedOn = std::this_thread::get_id();
        body = std::string(req->text());
    }
};
}  // namespace

TEST_F(Http, JsonBodyAsTextAndAsRecord) {
    auto req = client->get(web.url("/json"));
    EXPECT_FALSE(req->isDone()) << "finishing needs a frame";
    finish(req);
    ASSERT_TRUE(req->succeeded()) << req->error;
    EXPECT_EQ(req->status, 200);
    const auto r = readJson<Greeting>(req->text());
    ASSERT_TRUE(r.ok()) << r.error;
    EXPECT_EQ(r.value.hello, "world");
    EXPECT_EQ(r.value.numbers, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(req->bytes().size(), req->text().size());
    EXPECT_EQ(client->inFlight(), 0u);
}

TEST_F(Http, PicturesDecodeFromTheBody) {
    struct { const char* path; int w, h, channels; } cases[] = {{"/png", 40, 30, 4}, {"/jpeg", 64, 32, 3}};
    for (const auto& c : cases) {
        auto req = client->get(web.url(c.path));
        finish(req);
        ASSERT_TRUE(req->succeeded()) << c.path << ": " << req->error;
        const ImageResult& img = req->image();
        ASSERT_TRUE(img.ok()) << c.path << ": " << img.error;
        EXPECT_EQ(img.image.width, c.w);
        EXPECT_EQ(img.image.height, c.h);
        EXPECT_EQ(img.image.channels, c.channels);
        EXPECT_EQ(&req->image(), &img) << "decoded once";
    }
}

TEST_F(Http, FailuresCarryAClearError) {
    HttpLimits tight;
    tight.total = std::chrono::milliseconds(400);
    tight.maxBodyBytes = 100000;
    struct { std::string url; const char* error; int status; } cases[] = {
        {web.url("/missing"), "HTTP 404", 404},
        {silent.url("/never"), "timed out", 0},
        {web.url("/big"), "larger than 100000 bytes", 200},
        {web.url("/endless"), "larger than 100000 bytes", 200},
        {web.url("/loop"), "more than 5 redirects", 302},
        {web.url("/to-file"), "only http and https", 302},
        {web.url("/chain/6"), "more than 5 redirects", 302},
        {web.url("/empty-location"), "without a usable redirect address", 302},
        {web.url("/no-location"), "without a usable redirect address", 301},
        {"http://127.0.0.1:1/closed-port", "", 0},
    };
    std::vector<std::shared_ptr<HttpRequest>> reqs;
    for (const auto& c : cases) reqs.push_back(client->get(c.url, tight));  // all at once, on one worker
    for (std::size_t i = 0; i < reqs.size(); ++i) {
        finish(reqs[i]);
        EXPECT_FALSE(reqs[i]->succeeded()) << cases[i].url;
        EXPECT_NE(reqs[i]->error.find(cases[i].error), std::string::npos) << cases[i].url << " -> " << reqs[i]->error;
        EXPECT_EQ(reqs[i]->status, cases[i].status) << cases[i].url;
    }
    EXPECT_EQ(reqs[0]->text(), "no such thing") << "an error page keeps its body";
    EXPECT_TRUE(reqs[2]->bytes().empty()) << "a refused body is not kept";
    EXPECT_TRUE(reqs[3]->bytes().empty());
    EXPECT_FALSE(reqs[0]->image().ok());
}

TEST_F(Http, RedirectsWithinTheLimitAreFollowed) {
    for (const char* path : {"/to-json", "/chain/5"}) {
        auto req = client->get(web.url(path));
        finish(req);
        EXPECT_TRUE(req->succeeded()) << path << ": " << req->error;
        EXPECT_EQ(req->status, 200);
    }
}

TEST_F(Http, GarbageAsAPictureIsAnErrorNotACrash) {
    auto req = client->get(web.url("/garbage"));
    finish(req);
    ASSERT_TRUE(req->succeeded()) << req->error;
    EXPECT_FALSE(req->image().ok());
    EXPECT_TRUE(req->image().image.empty());
    EXPECT_FALSE(req->image().error.empty());
}

TEST_F(Http, BadAddressesFailAtOnce) {
    for (const char* url : {"file:///etc/passwd", "ftp://127.0.0.1/x", "gopher://127.0.0.1/", "javascript:alert(1)", "market://details?id=x",
                            "http://", "", "not a url", "http://127.0.0.1/a b", "//127.0.0.1/x"}) {
        auto req = client->get(url);
        EXPECT_TRUE(req->isDone()) << url;
        EXPECT_NE(req->error.find("refused"), std::string::npos) << url << " -> " << req->error;
    }
    EXPECT_EQ(client->inFlight(), 0u);
}

TEST_F(Http, UnsetHostFailsAtOnceAndASetOneIsUsed) {
    auto offline = client->getFromHost(SettingKeys::statsHost, "/heli/version.php?do=visit&type=x");
    EXPECT_TRUE(offline->isDone());
    EXPECT_NE(offline->error.find("host.stats is not set"), std::string::npos) << offline->error;

    ScopedSetting host(SettingKeys::adsHost, web.url("/"));
    auto online = client->getFromHost(SettingKeys::adsHost, "/json");
    EXPECT_EQ(online->url(), web.url("/json"));
    finish(online);
    EXPECT_TRUE(online->succeeded()) << online->error;
}

TEST_F(Http, WithoutAClientRequestsFailAtOnce) {
    client.reset();
    for (auto req : {httpGet(web.url("/json")), httpGetFromHost(SettingKeys::adsHost, "/ad/1.json")}) {
        EXPECT_TRUE(req->isDone());
        EXPECT_FALSE(req->error.empty());
    }
}

TEST_F(Http, WaitingRoutineResumesOnTheMainThread) {
    auto* f = GameObject::Create("fetcher")->AddComponent<Fetcher>();
    f->client = client.get();
    f->url = web.url("/json");
    f->StartCoroutine(f->fetch());
    ASSERT_TRUE(f->req);
    finish(f->req);
    rt.step(0.02f);  // routines resume after the frame's hand-over
    EXPECT_TRUE(f->doneWhenResumed);
    EXPECT_EQ(f->resumedOn, std::this_thread::get_id());
    EXPECT_NE(f->body.find("world"), std::string::npos);
}

TEST_F(Http, RoutineWaitingOnAnUnsetHostGoesOnInTheSameFrame) {
    struct Offline : Behaviour {
        bool resumed = false;
        Routine run() {
            auto req = httpGetFromHost(SettingKeys::statsHost, "/x");
            co_await WaitFor(req);
            resumed = true;
        }
    };
    auto* o = GameObject::Create("offline")->AddComponent<Offline>();
    o->StartCoroutine(o->run());
    EXPECT_TRUE(o->resumed);
}

TEST_F(Http, QuittingWithRequestsInFlightNeitherHangsNorCrashes) {
    HttpLimits patient;
    patient.total = std::chrono::milliseconds(60000);
    auto stuck = client->get(silent.url("/never"), patient);
    auto streaming = client->get(web.url("/endless"), patient);
    auto abandoned = client->get(silent.url("/dropped"), patient);
    abandoned.reset();  // the caller lost interest: nothing may touch the dead request
    rt.runFrames(3, 0.02f);
    client.reset();
    EXPECT_TRUE(stuck->isDone());
    EXPECT_NE(stuck->error.find("shut down"), std::string::npos) << stuck->error;
    EXPECT_TRUE(streaming->isDone());
    rt.runFrames(2, 0.02f);  // the frame goes on without the client
}

TEST_F(Http, CancelFinishesAtOnce) {
    auto req = client->get(silent.url("/never"));
    req->cancel();
    EXPECT_TRUE(req->isDone());
    EXPECT_EQ(req->error, "cancelled");
    rt.runFrames(3, 0.02f);
    EXPECT_EQ(req->error, "cancelled") << "a late hand-over must not overwrite it";
}
