// The offer panel on its own: the two views, the analysing phase, the
// typewriter's pace in UTF-16 letters, and the labels it writes.
#include <gtest/gtest.h>

#include "engine/ui/text/Utf8.h"
#include "tests/game/missions/DispatchFixture.h"

namespace dispatch_test {
namespace {

// Drives a hand-built offer panel frame by frame with chosen frame lengths and reads back its step
// code, labels and active flags. StepInstruction tells the phases apart: -1 is idle, 0 analysing
// and 1 typing. LaunchInstruction(false) enters at 0, LaunchInstruction(true) is typing by the
// next frame, and EndInstruction returns to -1. The loops that launch a call per case finish it
// with EndInstruction, so the next launch starts from idle. The call reaches the panel through
// Config::currentRMISSION, a global that the fixture resets before and after each test.
class OfferPanel : public ::testing::Test {
protected:
    OfferPanel() {
        Config::ResetToInitialValues();
        eng::Runtime::Batch batch;
        panel = buildPanel();
        call = eng::GameObject::Create("Call")->AddComponent<OneRMission>();
        call->Titre911 = "紧急呼叫";
        call->EarnCoin = 900;
        Config::currentRMISSION = call;
    }
    // The body runs before rt and its objects are destroyed, so Config lets go of the call while
    // it still exists.
    ~OfferPanel() override { Config::ResetToInitialValues(); }

    void frame(float dt) { rt.runFrames(1, dt); }
    // Starts a call and skips the analysing phase.
    void startTyping(const std::string& message) {
        call->Message911 = message;
        panel->LaunchInstruction(true);
        frame(1.f / 60);
        // A failed ASSERT leaves only this helper, not the calling test, so the callers keep frame
        // limits on their own loops.
        ASSERT_EQ(panel->StepInstruction, 1);
    }
    std::string shown() const { return panel->call911Explication->text; }

    eng::Runtime rt;
    CanvasMission* panel = nullptr;
    OneRMission* call = nullptr;
};

// Only 0 and 1 select a view; other values hide both. The closing 0 checks that a view comes back
// after both were hidden.
TEST_F(OfferPanel, ShowDialogShowsOneViewOrNone) {
    const struct {
        int i;
        bool freeDriving, callView;
    } cases[] = {{0, true, false}, {1, false, true}, {-1, false, false}, {2, false, false}, {0, true, false}};
    for (const auto& c : cases) {
        panel->ShowDialog(c.i);
        EXPECT_EQ(panel->FreeFlight->activeSelf(), c.freeDriving) << c.i;
        EXPECT_EQ(panel->Instruction->activeSelf(), c.callView) << c.i;
    }
}

// buildPanel sets neither view's active state, so what shows after one frame is the panel's own
// choice.
TEST_F(OfferPanel, StartsOnTheFreeDrivingView) {
    rt.runFrames(1, 1.f / 60);
    EXPECT_TRUE(panel->FreeFlight->activeSelf());
    EXPECT_FALSE(panel->Instruction->activeSelf());
    EXPECT_EQ(panel->StepInstruction, -1);
}

TEST_F(OfferPanel, AnalysingLasts19SecondsWhateverTheFrameRateAndFillsTheBar) {
    for (float dt : {1.f / 144, 1.f / 60, 1.f / 30, 0.05f, 0.1f, 0.3f}) {
        panel->LaunchInstruction(false);
        EXPECT_EQ(panel->call911AnalyseData->text, "数据分析...");
        EXPECT_TRUE(panel->Progress->activeSelf());
        EXPECT_FALSE(panel->btAccept->activeSelf());
        EXPECT_FALSE(panel->btRefuse->activeSelf());
        float fillBefore = 0;
        float t = 0;
        // The 5 second limit ends the loop if the phase never does; the upper bound on t below
        // then fails.
        while (panel->StepInstruction == 0 && t < 5) {
            // Sampled before the frame, so after the loop it holds the fill one frame short of the
            // end: still below 1, while the final fill is exactly 1.
            fillBefore = panel->ProgresseBar->fillAmount;
            frame(dt);
            t += dt;
        }
        EXPECT_GE(t, CanvasMission::kAnalyseSeconds - 1e-4f) << dt;
        EXPECT_LT(t, CanvasMission::kAnalyseSeconds + dt) << dt;
        EXPECT_LT(fillBefore, 1.f) << dt;
        EXPECT_FLOAT_EQ(panel->ProgresseBar->fillAmount, 1.f) << dt;
        // The call itself appears.
        EXPECT_EQ(panel->call911Title->text, "紧急呼叫");
        EXPECT_EQ(panel->call911CashPrice->text, "奖励 : <color=lime>900</color>");
        EXPECT_EQ(panel->call911AnalyseData->text, "");
        EXPECT_FALSE(panel->Progress->activeSelf());
        EXPECT_TRUE(panel->btAccept->activeSelf());
        EXPECT_TRUE(panel->btRefuse->activeSelf());
        panel->EndInstruction();
    }
}

// A step takes 0.06 s, so 21 steps need 1.26 s. At 60 frames a second the leftover time has to
// carry over: rounding each step up to 4 whole frames would take 1.4 s, beyond the 1.294 s
// allowed. Frames longer than a step still add one letter each, so 0.1 s frames need 21 * 0.1 =
// 2.1 s.
TEST_F(OfferPanel, ATwentyLetterCallTakes21TypingSteps) {
    const std::string twenty = "警察局收到报警：市中心发生抢劫案请速去!";
    ASSERT_EQ(eng::utf8::utf16Length(twenty), 20u);
    const struct {
        float dt;
        float seconds;  // until the last letter; the phase ends within two frames after
    } cases[] = {{1.f / 60, 1.26f}, {0.1f, 2.1f}, {0.2f, 4.2f}};
    for (const auto& c : cases) {
        startTyping(twenty);
        int steps = 0, framesRun = 0;
        int lastCount = panel->countLettreInstruction;
        float t = 0;
        while (panel->StepInstruction == 1 && framesRun < 10000) {
            frame(c.dt);
            t += c.dt;
            ++framesRun;
            if (panel->countLettreInstruction != lastCount) {
                EXPECT_EQ(panel->countLettreInstruction, lastCount + 1) << "one letter a frame at most, dt " << c.dt;
                ++steps;
                lastCount = panel->countLettreInstruction;
            }
        }
        EXPECT_EQ(steps, 21) << c.dt;
        EXPECT_GE(t, c.seconds - 1e-3f) << c.dt;
        EXPECT_LE(t, c.seconds + 2 * c.dt + 1e-3f) << c.dt;
        EXPECT_EQ(shown(), twenty) << c.dt;
        panel->EndInstruction();
    }
}

// The count moves by UTF-16 units, but half a surrogate pair is never shown. For the car the texts
// at 0 and 1 units are both empty, and the whole character appears at 2.
TEST_F(OfferPanel, LettersAreUtf16UnitsAndACharacterIsNeverCutInHalf) {
    const struct {
        const char* message;
        std::size_t units;
        std::vector<std::string> prefixes;  // shown after 0, 1, 2, ... letters
    } cases[] = {
        {"ABC", 3, {"", "A", "AB", "ABC"}},
        {"警察来了", 4, {"", "警", "警察", "警察来", "警察来了"}},
        {"原因\n超速", 5, {"", "原", "原因", "原因\n", "原因\n超", "原因\n超速"}},
        {"\xF0\x9F\x9A\x93车", 3, {"", "", "\xF0\x9F\x9A\x93", "\xF0\x9F\x9A\x93车"}},  // a police car outside the basic plane is two units
    };
    for (const auto& c : cases) {
        EXPECT_EQ(eng::utf8::utf16Length(c.message), c.units) << c.message;
        startTyping(c.message);
        std::vector<std::string> seen;
        // Starts at -1, which no letter count equals, so the first text is recorded too, even at
        // count 0.
        int last = -1;
        for (int n = 0; n < 1000 && panel->StepInstruction == 1; ++n) {
            // Read before the frame, so the text seen afterwards is filed under the count the
            // frame began with. A step spans several frames at this rate, and the check on last
            // keeps one text per count.
            const int letters = panel->countLettreInstruction;
            frame(1.f / 60);
            if (letters != last && panel->StepInstruction == 1) {
                seen.push_back(shown());
                last = letters;
            }
        }
        EXPECT_EQ(seen, c.prefixes) << c.message;
        panel->EndInstruction();
    }
}

TEST_F(OfferPanel, TheTypewriterSoundsWhileTypingOnly) {
    eng::AudioSource* typing = panel->audioTypeWriter.get();
    panel->LaunchInstruction(false);
    frame(0.5f);
    EXPECT_FALSE(typing->isPlaying());  // still analysing
    call->Message911 = "抢劫";
    // At most 200 frames, about 3.3 s, so a stuck phase shows up as a failed expectation and not
    // as a hang.
    for (int i = 0; i < 200 && panel->StepInstruction == 0; ++i) frame(1.f / 60);
    EXPECT_TRUE(typing->isPlaying());
    for (int i = 0; i < 200 && panel->StepInstruction == 1; ++i) frame(1.f / 60);
    EXPECT_FALSE(typing->isPlaying());
    // A silenced source is left alone.
    typing->setEnabled(false);
    startTyping("x");
    EXPECT_FALSE(typing->isPlaying());
}

// The 200 frames after the answer would expose an analysis that kept running: the step would leave
// -1 or the call's title would be filled in.
TEST_F(OfferPanel, AnAnswerDuringTheAnalysisEndsItAtOnce) {
    panel->LaunchInstruction(false);
    frame(0.5f);
    panel->EndInstruction();
    EXPECT_EQ(panel->StepInstruction, -1);
    EXPECT_TRUE(panel->FreeFlight->activeSelf());
    EXPECT_FALSE(panel->Instruction->activeSelf());
    for (int i = 0; i < 200; ++i) frame(1.f / 60);
    EXPECT_EQ(panel->StepInstruction, -1);
    EXPECT_EQ(panel->call911Title->text, "");
}

// Rounding up means 0 appears only when no time is left: 0.2 still reads 1. A slightly negative
// rest such as -0.01 reads 0, without a minus sign.
TEST_F(OfferPanel, AcceptLabelRoundsTheWindowUp) {
    const struct {
        float t;
        const char* label;
    } cases[] = {{17, "接受 <size=20>(17)</size>"}, {16.01f, "接受 <size=20>(17)</size>"}, {16, "接受 <size=20>(16)</size>"},
                 {0.2f, "接受 <size=20>(1)</size>"}, {0, "接受 <size=20>(0)</size>"},    {-0.01f, "接受 <size=20>(0)</size>"}};
    for (const auto& c : cases) {
        panel->RefreshTimeAccept(c.t);
        EXPECT_EQ(panel->txtAccept->text, c.label) << c.t;
    }
}

// No digit grouping and no clamping: a million has no separators and a debt keeps its sign.
TEST_F(OfferPanel, TheBalanceIsThePlainCoinCount) {
    const struct {
        int coins;
        const char* text;
    } cases[] = {{0, "0"}, {12345, "12345"}, {1000000, "1000000"}, {-40, "-40"}};
    for (const auto& c : cases) {
        Config::COINS = c.coins;
        panel->RefreshTotalCoin();
        EXPECT_EQ(panel->TotalCoin->text, c.text);
    }
}

}  // namespace
}  // namespace dispatch_test
