// The offer panel as built: where its parts sit on common screens, that the
// city's longest texts fit their boxes, and that its buttons reach the dispatcher.
#include <gtest/gtest.h>

#include <algorithm>

#include "content/freeflight/CityLayoutCache.h"
#include "content/missions/OfferPanelBuilder.h"
#include "content/missions/PatrolCalls.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Screen.h"
#include "engine/scene/Assets.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"
#include "engine/ui/Rect.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/retained/Image.h"
#include "engine/ui/retained/RectTransform.h"
#include "engine/ui/retained/Text.h"
#include "game/core/Config.h"
#include "game/core/Texts.h"
#include "game/missions/CanvasMission.h"
#include "game/missions/OneRMission.h"
#include "game/missions/Patrolia.h"
#include "game/traffic/ArrestBeacon.h"

namespace {

// Builds the offer panel alone, without the city scene, and measures its rectangles and texts or
// drives it with a small dispatcher. The layout tests run no frames: they change the screen size
// or a text and read the result straight back. The wiring and button tests do step the runtime,
// since the panel's visibility and the dispatcher's countdown advance with frames. Config, the
// screen and the language are global, so a test that changes them has to leave them as the next
// one expects.
class OfferPanelLayout : public ::testing::Test {
protected:
    // The runtime and the UI are members, so they exist before this body creates objects. The
    // batch closes at the end of the body, before a test starts.
    OfferPanelLayout() {
        Config::ResetToInitialValues();
        eng::Assets::clearAll();
        eng::Screen::set(1280, 720, 96);
        eng::Runtime::Batch batch;
        content::buildOfferPanel();
    }
    // Runs while the runtime member is still alive, and puts back the screen size that the layout
    // test changes.
    ~OfferPanelLayout() override {
        eng::Screen::set(1280, 720, 96);
        Config::ResetToInitialValues();
    }
    // Finds hidden parts as well, so the card can be measured while no call is offered. A missing
    // name yields an empty rectangle at the origin, which would pass the screen and overlap checks
    // below; the expectation on the name is what reports it.
    static eng::Rect screenRectOf(const char* name) {
        eng::GameObject* g = eng::GameObject::FindIncludingInactive(name);
        EXPECT_NE(g, nullptr) << name;
        return g ? g->GetComponent<eng::ui::RectTransform>()->screenRect() : eng::Rect{};
    }
    CanvasMission* panel() const { return eng::GameObject::FindIncludingInactive(content::kOfferPanel)->GetComponent<CanvasMission>(); }

    eng::Runtime rt;
    eng::UiSystem ui;
};

// Allows half a pixel on each edge, so rounding in the layout's scaling does not count as sticking
// out.
bool inside(const eng::Rect& inner, const eng::Rect& outer) {
    return inner.x >= outer.x - 0.5f && inner.y >= outer.y - 0.5f && inner.x + inner.width <= outer.x + outer.width + 0.5f &&
           inner.y + inner.height <= outer.y + outer.height + 0.5f;
}
// The comparisons are strict, so rectangles that merely share an edge do not overlap: one spanning
// 0 to 100 and one starting at 100 are clear of each other.
bool overlaps(const eng::Rect& a, const eng::Rect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

// Rectangles here have their origin at the top left with y growing downwards. The map's side
// follows the width alone, so it takes more of the height on a wide screen: 2340/7 is about 334 of
// 1080 pixels, against 146 of 768 at 1024x768.
TEST_F(OfferPanelLayout, TheCardAndTheBalanceKeepClearOfTheMapAndTheCornerButtons) {
    const struct {
        int w, h;
    } screens[] = {{1280, 720}, {1920, 1080}, {800, 480}, {1024, 768}, {2340, 1080}};
    for (const auto& s : screens) {
        // Has to come before any rectangle is read, as screenRectOf reports positions for the
        // current screen.
        eng::Screen::set(s.w, s.h, 96);
        const std::string what = std::to_string(s.w) + "x" + std::to_string(s.h);
        const eng::Rect screen{0, 0, float(s.w), float(s.h)};
        // At 1280x720 the side is about 183 pixels, so the map starts at x = 1097, and the corner
        // area below is about 205 by 115.
        const float mapSide = float(s.w) / 7;  // the minimap: the top-right seventh of the width, square
        const eng::Rect minimap{float(s.w) - mapSide, 0, mapSide, mapSide};
        // The pause and garage buttons: the top-left corner, about a sixth of the width, a sixth of the height.
        const eng::Rect cornerButtons{0, 0, float(s.w) * 0.16f, float(s.h) * 0.16f};
        for (const char* part : {"Instruction", "Coins"}) {
            const eng::Rect r = screenRectOf(part);
            EXPECT_TRUE(inside(r, screen)) << what << " " << part;
            EXPECT_FALSE(overlaps(r, minimap)) << what << " " << part;
            EXPECT_FALSE(overlaps(r, cornerButtons)) << what << " " << part;
        }
        // Neither covers the middle of the screen, where the road ahead is.
        EXPECT_LT(screenRectOf("Instruction").y + screenRectOf("Instruction").height, float(s.h) * 0.55f) << what;
        for (const char* part : {content::kAcceptButton, content::kRefuseButton, "Message", "Header", "Progress"})
            EXPECT_TRUE(inside(screenRectOf(part), screenRectOf("Instruction"))) << what << " " << part;
        EXPECT_FALSE(overlaps(screenRectOf(content::kAcceptButton), screenRectOf(content::kRefuseButton))) << what;
        EXPECT_FALSE(overlaps(screenRectOf("Message"), screenRectOf(content::kAcceptButton))) << what;
    }
}

// Widths are checked for texts that must stay on one line, heights for the message, which wraps
// inside its box.
TEST_F(OfferPanelLayout, TheCitysLongestTextsFitTheirBoxes) {
    CanvasMission* offer = panel();
    std::vector<std::string> titles, messages;
    for (const auto& c : content::patrolCalls(content::cityLayout())) {
        titles.push_back(c.title);
        // Calls whose message is empty here, such as arrests, get their text at offer time and are
        // covered by the loop below.
        if (!c.message.empty()) messages.push_back(c.message);
    }
    // The arrest call's text is written when it is offered: every cause with the longest profile name.
    for (const auto& cause : content::arrestCauses())
        for (int p = 0; p < 9; ++p) messages.push_back(std::string("原因 : ") + cause.text + "\n介绍 : " + Config::ProfileTypeName(p));
    eng::ui::Text* title = offer->call911Title.get();
    const float titleWidth = title->rectTransform()->rect().width;
    for (const std::string& t : titles) {
        title->text = t;
        EXPECT_LE(title->preferredWidth(), titleWidth) << t;
    }
    // The box height is read once, because changing the text leaves the rectangle as it is.
    eng::ui::Text* message = offer->call911Explication.get();
    const float boxHeight = message->rectTransform()->rect().height;
    for (const std::string& m : messages) {
        message->text = m;
        EXPECT_LE(message->preferredHeight(), boxHeight) << m;
    }
    eng::ui::Text* reward = offer->call911CashPrice.get();
    // The tags are part of the string as the game writes it; they colour the number and are not
    // meant to be drawn.
    reward->text = "奖励 : <color=lime>1000</color>";
    EXPECT_LE(reward->preferredWidth(), reward->rectTransform()->rect().width);
    eng::ui::Text* accept = offer->txtAccept.get();
    accept->text = "接受 <size=20>(17)</size>";
    // The caption may fill at most 80% of its box, which keeps a margin at the sides: 160 units in
    // a box 200 wide.
    EXPECT_LE(accept->preferredWidth(), accept->rectTransform()->rect().width * 0.8f);
    eng::ui::Text* coins = offer->TotalCoin.get();
    coins->text = "9999999";
    EXPECT_LE(coins->preferredWidth(), coins->rectTransform()->rect().width);
}

TEST_F(OfferPanelLayout, TheEnglishTextsFitTheirBoxesToo) {
    // Set before the calls and causes are collected, since their texts are fetched in the language
    // current at that moment.
    texts::SetLanguage(texts::Language::English);
    CanvasMission* offer = panel();
    std::vector<std::string> titles, messages;
    for (const auto& c : content::patrolCalls(content::cityLayout())) {
        titles.push_back(c.title);
        if (!c.message.empty()) messages.push_back(c.message);
    }
    for (const auto& cause : content::arrestCauses())
        for (int p = 0; p < 9; ++p) messages.push_back(texts::Format(TextId::ArrestMessage, {cause.text, Config::ProfileTypeName(p)}));
    // The strings are already copied into the vectors, so Chinese can return now. Doing it before
    // the first ASSERT matters: a failed ASSERT leaves the test at once and would pass English on
    // to the next one.
    texts::SetLanguage(texts::Language::Chinese);
    // Position 0 means the title starts with this word, which proves the collected texts really
    // are English and the checks below are not repeating the Chinese ones.
    ASSERT_EQ(titles.front().find("Intercept"), 0u) << titles.front();
    eng::ui::Text* title = offer->call911Title.get();
    for (const std::string& t : titles) {
        title->text = t;
        EXPECT_LE(title->preferredWidth(), title->rectTransform()->rect().width) << t;
    }
    eng::ui::Text* message = offer->call911Explication.get();
    for (const std::string& m : messages) {
        message->text = m;
        EXPECT_LE(message->preferredHeight(), message->rectTransform()->rect().height) << m;
    }
    eng::ui::Text* accept = offer->txtAccept.get();
    accept->text = "Accept <size=20>(17)</size>";
    EXPECT_LE(accept->preferredWidth(), accept->rectTransform()->rect().width * 0.8f);
}

// The references are checked before the first frame, as the builder left them; the visibility
// checks need that one frame to have run.
TEST_F(OfferPanelLayout, ThePanelIsWiredAndStartsOnTheBalance) {
    CanvasMission* offer = panel();
    for (bool wired : {bool(offer->FreeFlight), bool(offer->Instruction), bool(offer->TotalCoin), bool(offer->call911Title),
                       bool(offer->call911Explication), bool(offer->call911AnalyseData), bool(offer->ProgresseBar),
                       bool(offer->Progress), bool(offer->btAccept), bool(offer->txtAccept), bool(offer->btRefuse),
                       bool(offer->audioTypeWriter), bool(offer->call911CashPrice)})
        EXPECT_TRUE(wired);
    EXPECT_TRUE(offer->audioTypeWriter->clip);
    rt.runFrames(1, 1.f / 60);
    EXPECT_TRUE(offer->FreeFlight->activeInHierarchy());
    EXPECT_FALSE(offer->Instruction->activeInHierarchy());
    // The suspect pointer waits hidden on its own canvas, with a picture for each edge.
    eng::GameObject* pointerObject = eng::GameObject::FindIncludingInactive(ArrestBeacon::kObjectName);
    ASSERT_NE(pointerObject, nullptr);
    EXPECT_FALSE(pointerObject->activeSelf());
    ArrestBeacon* pointer = pointerObject->GetComponent<ArrestBeacon>();
    // An ASSERT, because the lines below index into the list. Entries 0 and 2 must both have a
    // texture, and not the same one.
    ASSERT_EQ(pointer->alertSpriteStatus.size(), 3u);
    EXPECT_TRUE(pointer->alertSpriteStatus[0] && pointer->alertSpriteStatus[0]->texture);
    EXPECT_TRUE(pointer->alertSpriteStatus[2] && pointer->alertSpriteStatus[2]->texture);
    EXPECT_NE(pointer->alertSpriteStatus[0]->texture, pointer->alertSpriteStatus[2]->texture);
}

// Refusing comes first because it leaves no current call; accepting makes the call current and
// ends the test in that state.
TEST_F(OfferPanelLayout, ItsButtonsAnswerTheDispatcher) {
    Patrolia* patrol = nullptr;
    {
        // The call and the order are filled in while the batch is open, and the inner block closes
        // it before any frame runs.
        eng::Runtime::Batch batch;
        eng::GameObject* root = eng::GameObject::Create("Patrol");
        auto* call = eng::GameObject::Create("M1", root)->AddComponent<OneRMission>();
        call->ID = 1;
        call->Type = Config::MissionType::Escort;
        call->Message911 = "护送";
        patrol = root->AddComponent<Patrolia>();
        // With a single entry in the order, the round after the refusal has to offer call 1 again.
        patrol->MissionOrderID = {1};
    }
    for (const char* button : {content::kRefuseButton, content::kAcceptButton}) {
        // Puts the game back on patrol with the countdown almost over, so both rounds start alike
        // whatever the previous answer changed.
        Config::Step = Config::stepInGameButNotReady;
        Config::MissionStep = Config::mstepNone;
        patrol->TimeBeforeMission = 0.01f;
        // 80 frames are about 2.7 s: one frame uses up the 0.01 s countdown and the rest outlast
        // the analysis, during which the buttons are not up yet.
        rt.runFrames(80, 1.f / 30);  // offered, analysed, buttons up
        ASSERT_TRUE(patrol->offerOpen()) << button;
        ASSERT_TRUE(ui.tap(button)) << button;
        rt.runFrames(1, 1.f / 30);
        EXPECT_FALSE(patrol->offerOpen()) << button;
        // One check serves both buttons: the call must be current after accepting and cleared
        // after refusing. The std::string makes this a comparison of names, not of pointers.
        EXPECT_EQ(Config::currentRMISSION.get() != nullptr, std::string(button) == content::kAcceptButton) << button;
    }
}

}  // namespace
