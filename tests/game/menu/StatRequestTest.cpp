// The menu's statistics request against a web server run by the test: one
// "new" on the very first start, "visit" on later ones, none per menu
// return or without a host, the answer applied only when it is well formed,
// and a server that hangs or talks nonsense never holding up the menu.
#include <atomic>
#include <chrono>
#include <thread>
#include <mutex>
#include <string>
#include <vector>

#include "../../engine/io/LocalHttpServer.h"
#include "MenuFixture.h"
#include "engine/core/Time.h"
#include "engine/io/Http.h"
#include "game/core/ProfileKeys.h"

namespace {

using menutest::MenuFixture;

class StatRequest : public MenuFixture {
protected:
    void SetUp() override {
        MenuFixture::SetUp();
        web.server.Get("/heli/version.php", [this](const httplib::Request& q, httplib::Response& r) {
            {
                std::lock_guard<std::mutex> lock(mutex);
                queries.push_back(q.get_param_value("do") + "/" + q.get_param_value("type"));
            }
            r.set_content(answer, "text/plain");
        });
        web.start();
        client = std::make_unique<eng::HttpClient>();
    }
    void TearDown() override {
        client.reset();
        MenuFixture::TearDown();
    }
    void useServer(const std::string& base) { eng::Settings::set(eng::SettingKeys::statsHost, base); }
    // A new process: the once-per-process flag starts clear, the profile stays.
    void restartProcess() {
        Config::StatOnce = false;
        Config::PubProvider = profile::Get(profile::pubProvider);
        Config::PubHz = 2;
    }
    // Frames until the request is answered (a bound, not a timing check).
    void settle() {
        for (int i = 0; i < 600 && (client->inFlight() > 0 || client->readyCount() > 0 || pendingRoutine()); ++i) {
            frames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        frames(2);
    }
    bool pendingRoutine() const { return rt.routineCount() > 0; }
    std::vector<std::string> sent() {
        std::lock_guard<std::mutex> lock(mutex);
        return queries;
    }

    LocalHttpServer web;
    std::unique_ptr<eng::HttpClient> client;
    std::mutex mutex;
    std::vector<std::string> queries;
    std::string answer = "0";
};

TEST_F(StatRequest, TheFirstStartEverIsNewAndLaterStartsAreVisits) {
    useServer(web.url(""));
    openMenu();
    settle();
    EXPECT_EQ(sent(), std::vector<std::string>{"new/Patrolia"});
    EXPECT_EQ(profile::Get(profile::firstLaunch), 1);
    EXPECT_FALSE(eng::Prefs::store().hasPendingChanges()) << "the first launch is on disk before the answer";

    // Back to the menu in the same process: nothing more.
    openMenu();
    settle();
    EXPECT_EQ(sent().size(), 1u);

    restartProcess();
    openMenu();
    settle();
    EXPECT_EQ(sent(), (std::vector<std::string>{"new/Patrolia", "visit/Patrolia"}));
}

TEST_F(StatRequest, WithoutAHostNothingIsSentAndTheFirstLaunchStaysUnreported) {
    openMenu();
    settle();
    EXPECT_TRUE(sent().empty());
    EXPECT_EQ(profile::Get(profile::firstLaunch), 0);
    EXPECT_EQ(menu()->StepDraw, "Menu");
}

TEST_F(StatRequest, TheAnswerSetsTheProviderAndAValidFrequency) {
    const struct {
        const char* answer;
        int provider, frequency;
        bool providerSaved;
    } cases[] = {
        {"2\n3", 2, 3, true},   {"2\n9", 2, 2, true},   {"4", 4, 2, true},
        {"0\n1", 0, 1, false},  // the provider it already had: nothing to save
        {"nonsense\n3", 0, 2, false}, {"", 0, 2, false},
    };
    useServer(web.url(""));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.answer);
        answer = c.answer;
        Config::PubProvider = 0;
        eng::Prefs::DeleteKey("pubprovider");
        restartProcess();
        openMenu();
        settle();
        EXPECT_EQ(Config::PubProvider, c.provider);
        EXPECT_EQ(Config::PubHz, c.frequency);
        EXPECT_EQ(eng::Prefs::HasKey("pubprovider"), c.providerSaved);
        if (c.providerSaved) {
            EXPECT_EQ(eng::Prefs::GetInt("pubprovider"), c.provider);
        }
    }
}

TEST_F(StatRequest, AnErrorPageChangesNothing) {
    web.server.Get("/broken/heli/version.php", [](const httplib::Request&, httplib::Response& r) {
        r.status = 500;
        r.set_content("3\n3", "text/plain");
    });
    useServer(web.url("/broken"));
    openMenu();
    settle();
    EXPECT_EQ(Config::PubProvider, 0);
    EXPECT_EQ(Config::PubHz, 2);
}

TEST_F(StatRequest, AServerThatNeverAnswersDoesNotHoldUpTheMenu) {
    SilentServer silent;
    useServer(silent.url(""));
    openMenu();
    ASSERT_EQ(client->inFlight(), 1u);
    // The whole way to the city while the request hangs.
    const long before = eng::Time::frameCount();
    menu()->onClickLoading();
    for (int i = 0; i < 600 && menu()->StepLoading != Menu46::kLoadingReady; ++i) frames(1);
    EXPECT_EQ(menu()->StepLoading, Menu46::kLoadingReady);
    EXPECT_LT(eng::Time::frameCount() - before, 300);
    EXPECT_EQ(client->inFlight(), 1u) << "still waiting for the server";
    menu()->onClickPlay();
    frames(2);
    EXPECT_EQ(rt.activeSceneName(), "FreeFlight");
}

TEST_F(StatRequest, GarbageFromTheServerIsIgnored) {
    std::string noise(4000, '\0');
    for (std::size_t i = 0; i < noise.size(); ++i) noise[i] = char((i * 2654435761u) >> 11);
    answer = noise;
    useServer(web.url(""));
    openMenu();
    settle();
    EXPECT_EQ(sent().size(), 1u);
    EXPECT_EQ(Config::PubProvider, 0);
    EXPECT_EQ(Config::PubHz, 2);
    EXPECT_EQ(menu()->StepDraw, "Menu");
}

}  // namespace
