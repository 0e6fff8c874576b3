// The consent screen and the privacy panel on a small scene of their own:
// first start against later starts, refusing, the channel's rows, and the
// pages a build may not have.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "../../engine/prefs/TempDir.h"
#include "RecordingBridge.h"
#include "engine/core/Log.h"
#include "engine/io/OpenUrl.h"
#include "engine/io/PrefStore.h"
#include "engine/io/Settings.h"
#include "engine/scene/Runtime.h"
#include "engine/ui/retained/Text.h"
#include "game/core/Config.h"
#include "game/menu/Privay.h"
#include "game/menu/Publisher.h"
#include "game/menu/YinSi.h"
#include "packages/publisher/DesktopPublisher.h"
#include "packages/publisher/PublisherSettings.h"

namespace {

using eng::GameObject;

// The consent object: child 0 a title, child 1 the dialog, which carries the privacy panel.
void buildConsent() {
    GameObject* screen = GameObject::Create("YinSi");
    // Creation order sets the child index. The title has to come first, since YinSi is given no
    // reference to the dialog and relies on it being child 1.
    GameObject::Create("Title", screen);
    GameObject* dialog = GameObject::Create("Dialog", screen);
    auto* panel = dialog->AddComponent<Privay>();
    // The panel's root is the dialog itself, so closing the panel and answering the consent screen
    // hide the same object.
    panel->PrivayPanel = dialog;
    // The rows start hidden, so a row seen later was switched on by the channel's answer. That is
    // also why the lookups below must include inactive objects.
    for (const char* row : {"KeFuPanel", "MoreGamePanel", "Zhuxiao"}) GameObject::Create(row, dialog)->SetActive(false);
    panel->KeFuPanel = GameObject::FindIncludingInactive("KeFuPanel");
    panel->MoreGamePanel = GameObject::FindIncludingInactive("MoreGamePanel");
    panel->Zhuxiao = GameObject::FindIncludingInactive("Zhuxiao");
    GameObject* notice = GameObject::Create("Notice", dialog);
    panel->Notice = notice->AddComponent<eng::ui::Text>();
    notice->SetActive(false);
    // Added last, when the title and the dialog already exist as children.
    screen->AddComponent<YinSi>();
}

// Config, Settings, Prefs and Publisher are reached through static calls and outlive a test, so
// the fixture resets them on both sides. Scenes are only registered in SetUp: a test first stores
// its keys and settings, then calls start().
class Consent : public ::testing::Test {
protected:
    void SetUp() override {
        Config::ResetToInitialValues();
        eng::Settings::clear();
        eng::Prefs::open(dir.path / "profile.db");
        Publisher::Connect(&desktop);
        rt.registerScene("Consent", 0, buildConsent);
        rt.registerScene("Menu", 1, [] { GameObject::Create("MenuMarker"); });
    }
    void TearDown() override {
        // TearDown runs before the members are destroyed, so Publisher lets go of desktop while it
        // still exists, and the profile closes while its folder does.
        Publisher::Connect(nullptr);
        eng::Prefs::close();
        eng::Settings::clear();
        Config::ResetToInitialValues();
    }
    void start() {
        rt.loadSceneNow("Consent");
        rt.runFrames(2);
    }
    // Counts 60 frames to the second and leaves the step at the runtime's default; the two-second
    // checks below depend on that.
    void seconds(float s) { rt.runFrames(int(s * 60.f + 0.5f)); }
    GameObject* dialog() const { return GameObject::FindIncludingInactive("Dialog"); }
    YinSi* consent() const { return eng::FindObjectOfType<YinSi>(); }
    // The panel sits on the dialog, which may be hidden, so the search has to include inactive
    // objects.
    Privay* panel() const { return eng::FindObjectOfType<Privay>(true); }
    bool shown(const char* name) const {
        GameObject* g = GameObject::FindIncludingInactive(name);
        // A row counts as shown only if its parents are active too, so everything inside a closed
        // dialog is hidden. A name not found also gives false.
        return g && g->activeInHierarchy();
    }

    TempDir dir;
    eng::Runtime rt;
    publisher::DesktopPublisher desktop;
};

TEST_F(Consent, FirstStartWaitsForTheAnswer) {
    start();
    // Well past the two seconds after which an accepted consent moves on, so a timer started
    // without an answer would show.
    seconds(5);
    EXPECT_TRUE(dialog()->activeInHierarchy());
    EXPECT_EQ(rt.activeSceneName(), "Consent");
    EXPECT_EQ(eng::Prefs::GetInt("YinSi"), 0);
}

TEST_F(Consent, AcceptingRemembersItAndMovesOnTwoSecondsLater) {
    start();
    consent()->Accept();
    EXPECT_FALSE(dialog()->activeInHierarchy());
    EXPECT_EQ(eng::Prefs::GetInt("YinSi"), 1);
    consent()->Accept();  // a second answer does not load the menu twice
    // 114 frames and then 12 more: the checks stand at 1.9 s and 2.1 s, on either side of the
    // two-second wait.
    seconds(1.9f);
    EXPECT_EQ(rt.activeSceneName(), "Consent");
    seconds(0.2f);
    EXPECT_EQ(rt.activeSceneName(), "Menu");
}

TEST_F(Consent, LaterStartsSkipTheDialog) {
    eng::Prefs::SetInt("YinSi", 1);
    start();
    EXPECT_FALSE(dialog()->activeInHierarchy());
    seconds(2.1f);
    EXPECT_EQ(rt.activeSceneName(), "Menu");
}

TEST_F(Consent, TheTwoConsentKeysAreSeparate) {
    // The keys differ in one capital letter. If they were merged, the panel's OK would count as
    // consent and the next start would skip the dialog.
    eng::Prefs::SetInt("Yinsi", 1);  // the panel's, not the screen's
    start();
    EXPECT_TRUE(dialog()->activeInHierarchy());
    panel()->OkButtonClck();
    EXPECT_EQ(eng::Prefs::GetInt("YinSi"), 0);
}

// Refusing ends the game whether the platform connected a bridge or not.
void refuseAndExpectQuit(eng::Runtime& rt) {
    rt.loadSceneNow("Consent");
    rt.runFrames(2);
    // Without this pending write the last check would pass even if Refuse never flushed.
    eng::Prefs::SetInt("lefthand", 0);  // a value written without a flush
    eng::FindObjectOfType<YinSi>()->Refuse();
    // Quitting is only a request to the runtime, so the scene and the store can still be examined
    // afterwards.
    EXPECT_TRUE(rt.quitRequested());
    EXPECT_FALSE(eng::Prefs::store().hasPendingChanges());
}

TEST_F(Consent, RefusingClosesTheGameWithTheProfileOnDisk) { refuseAndExpectQuit(rt); }

TEST_F(Consent, RefusingClosesTheGameWithoutABridgeToo) {
    // Undoes the connection made in SetUp before the scene is loaded, so neither the screen nor
    // the panel ever meets a bridge.
    Publisher::Connect(nullptr);
    refuseAndExpectQuit(rt);
}

TEST_F(Consent, ThePanelsOkRemembersItAndHidesThePanel) {
    start();
    panel()->OkButtonClck();
    EXPECT_EQ(eng::Prefs::GetInt("Yinsi"), 1);
    EXPECT_FALSE(dialog()->activeInHierarchy());
}

TEST_F(Consent, TheChannelDecidesWhichRowsShow) {
    const struct {
        const char* channel;
        bool cancel, service, moreGames;
    } cases[] = {
        {"HUAWEI", true, false, false}, {"VIVO", false, true, false}, {"OPPO", false, true, true},
        {"desktop", false, false, false}, {"huawei", false, false, false},  // the names are compared exactly
        {"Oppo", false, false, false}, {" OPPO", false, false, false},
    };
    for (const auto& c : cases) {
        // Set before start(), because the channel is asked for as the scene comes up. Each pass
        // loads the scene again, so rows opened for one channel do not carry over to the next.
        eng::ScopedSetting channel(publisher::SettingKeys::channel, c.channel);
        start();
        EXPECT_EQ(shown("Zhuxiao"), c.cancel) << c.channel;
        EXPECT_EQ(shown("KeFuPanel"), c.service) << c.channel;
        EXPECT_EQ(shown("MoreGamePanel"), c.moreGames) << c.channel;
    }
}

TEST_F(Consent, AChannelAnswerAfterThePanelIsGoneIsIgnored) {
    // Must exist before start(): it receives the panel's channel question and holds it, which lets
    // the test answer after the scene has changed.
    RecordingBridge late;
    start();
    ASSERT_EQ(late.pendingChannelAnswers.size(), 1u);
    rt.LoadScene("Menu");
    rt.runFrames(1);
    // OPPO is the answer that would switch on two rows, so a panel that still listened would reach
    // for its destroyed objects.
    late.answerChannel("OPPO");  // must not touch the destroyed panel
    EXPECT_EQ(rt.activeSceneName(), "Menu");
}

TEST_F(Consent, APageTheBuildLacksIsSaidOnThePanelAndNothingOpens) {
    eng::UrlRecorder links;
    start();
    const struct {
        void (Privay::*click)();
        const char* notice;
    } pages[] = {{&Privay::PrivayButtonClck, "隐私政策暂不可用"},
                 {&Privay::KeFuButtonClck, "客服页面暂不可用"},
                 {&Privay::MoreGameButtonClick, "更多游戏暂不可用"}};
    // SetUp cleared the settings, so none of the three pages has an address. No frame runs between
    // the clicks, so each one must replace the previous text at once.
    for (const auto& page : pages) {
        (panel()->*page.click)();
        ASSERT_TRUE(shown("Notice"));
        EXPECT_EQ(panel()->Notice->text, page.notice);
    }
    // No time has passed since the last click, so the notice's full duration is still to run; the
    // extra 0.1 s carries the check past its end.
    seconds(Privay::kNoticeSeconds + 0.1f);
    EXPECT_FALSE(shown("Notice"));
    EXPECT_TRUE(links.requested().empty());
}

TEST_F(Consent, APageWithAnAddressOpensIt) {
    eng::UrlRecorder links;
    eng::ScopedSetting page(publisher::SettingKeys::privacyPage, "https://publisher.example/privacy");
    start();
    panel()->PrivayButtonClck();
    // Stops the test here when nothing was opened, since front() on an empty list is undefined.
    ASSERT_EQ(links.opened().size(), 1u);
    EXPECT_EQ(links.opened().front(), "https://publisher.example/privacy");
    EXPECT_FALSE(shown("Notice"));
}

}  // namespace
