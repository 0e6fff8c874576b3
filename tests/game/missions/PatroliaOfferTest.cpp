// The dispatcher's countdown, the preparation of a call, the 17 s acceptance
// window and the answers: when they count, and what each leaves behind.
#include <gtest/gtest.h>

#include <cmath>

#include "tests/game/missions/DispatchFixture.h"

namespace dispatch_test {
namespace {

// Call 31 exists in the scene but is left out of the order, so an arrest comes up only in the test
// that puts it there. The other calls cover each way the time and reward are found.
class PatroliaOffer : public DispatchFixture {
protected:
    // The two go-to distances, 100 m and 7000 m, are picked to fall below the shortest and above
    // the longest time, so that both limits are met by real calls.
    void SetUp() override {
        // The go-to places lie north of the player along its street.
        build({{21, Type::GoA, kPlayerStart + eng::Vec3(0, 0, 100)},
               {22, Type::GoA, kPlayerStart + eng::Vec3(0, 0, 7000)},
               {23, Type::ReachSpeed, {}, 45, "加速", 600},
               {24, Type::Escort, {}, 60, "护送", 1000},
               {25, Type::Checkpoint, {}, 90, "锥桶", 700},
               {31, Type::Arrest}},
              {21, 22, 23, 24, 25});
    }
    // A free-driving state with an open offer of the next call.
    void openOffer() {
        // Offers open only in free driving, so the codes are set first. A failed ASSERT leaves
        // just this helper and not the calling test, which goes on with its own checks.
        setCodes(Config::stepInGameButNotReady, Config::mstepNone);
        offerNow();
        ASSERT_TRUE(patrol->offerOpen());
    }
    std::string acceptLabel() const { return panel->txtAccept->text; }
};

// The values between the limits fit 14 s plus 120 s for each 3500 m: 1750 m gives 14+60 = 74 and
// 6300 m gives 14+216 = 230. At 100 m the sum is 17.4 and is raised to 20; at 7000 m it is 254 and
// is cut to 240.
TEST(PatroliaRules, GoToTimeGrowsWithTheDistanceBetween20And240Seconds) {
    const struct {
        float metres, seconds;
    } cases[] = {{0, 20}, {100, 20}, {210, 21.2f}, {1750, 74}, {3500, 134}, {6300, 230}, {7000, 240}, {1e6f, 240}};
    for (const auto& c : cases) EXPECT_NEAR(Patrolia::GoToTime(c.metres), c.seconds, 1e-3f) << c.metres << " m";
}

TEST(PatroliaRules, ArrestRewardByProfile) {
    // Profiles are paid in groups of three, 800 plus 100 for each full group before: profile 4 is
    // in the second group and earns 900.
    const int expected[] = {800, 800, 800, 900, 900, 900, 1000, 1000, 1000};
    for (int p = 0; p < 9; ++p) EXPECT_EQ(Patrolia::ArrestReward(p), expected[p]) << Config::ProfileTypeName(p);
}

TEST_F(PatroliaOffer, TheFirstCallComesAfterTheAwakeDelayOnlyWhileDrivingFreely) {
    const struct {
        const char* what;
        int step, missionStep;
        bool offered;
    } cases[] = {
        {"car placed, waiting", Config::stepInGameButNotReady, Config::mstepNone, true},
        {"driving", Config::stepInGame, Config::mstepNone, true},
        {"pause menu", Config::stepPause, Config::mstepNone, false},
        {"refuel screen", Config::stepRefuel, Config::mstepNone, false},
        {"rank panel", Config::stepShowMissions, Config::mstepNone, false},
        {"lost in free driving", Config::stepFinFailed, Config::mstepNone, false},
        {"slow-frame dialog", Config::stepPauseLowFps, Config::mstepNone, false},
        {"loading a mission", Config::stepLoadingMission, Config::mstepLoading, false},
        {"in a mission", Config::stepInGame, Config::mstepInGame, false},
    };
    for (const auto& c : cases) {
        // The refusal comes first because it starts its own wait for the next call. Setting the
        // awake delay before it would let that wait overwrite the delay this case measures.
        patrol->RefuseOpenOffer();
        patrol->TimeBeforeMission = patrol->TimeBeforeMissionAwake;
        setCodes(c.step, c.missionStep);
        // 9.9 s and then 0.2 s put the 10 s mark between the two checks. The first shows that no
        // call comes early, the second whether these codes let it come at all.
        seconds(9.9f);
        EXPECT_FALSE(patrol->offerOpen()) << c.what << ": before 10 s";
        seconds(0.2f);
        EXPECT_EQ(patrol->offerOpen(), c.offered) << c.what;
    }
}

TEST_F(PatroliaOffer, PreparationSetsRewardTimeAndTexts) {
    struct Case {
        int id;
        int coins;
        float timeleft;
        const char* secondLine;
    };
    // The go-to calls are built without time or reward and get both from InitMission. The others
    // keep the values they were built with, and the escort and checkpoint calls show no time in
    // the second line.
    const Case cases[] = {
        {21, 500, 20, "剩余时间 : <color=orange>00:20</color>"},   // 100 m: 17.4 s raised to the minimum
        {22, 500, 240, "剩余时间 : <color=orange>04:00</color>"},  // 7000 m: 254 s capped
        {23, 600, 45, "剩余时间 : <color=orange>00:45</color>"},   // the scene's own time
        {24, 1000, 60, ""},
        {25, 700, 90, ""},
    };
    for (const Case& c : cases) {
        OneRMission* m = patrol->GetMissionFromID(c.id);
        ASSERT_TRUE(patrol->InitMission(*m)) << c.id;
        EXPECT_EQ(m->EarnCoin, c.coins) << c.id;
        // The distance is measured from the car, which may have moved a little. That does not
        // matter here: the minimum holds up to 175 m and the maximum from about 6592 m, far from
        // both calls.
        EXPECT_NEAR(m->Timeleft, c.timeleft, 0.01f) << c.id;
        EXPECT_EQ(m->SecondObjectif, c.secondLine) << c.id;
    }
}

TEST_F(PatroliaOffer, AnOfferHidesTheMapRingsAndShowsTheCallWith17AtOnce) {
    openOffer();
    EXPECT_EQ(offered()->ID, 21);
    EXPECT_FLOAT_EQ(patrol->TimeToAccept, Patrolia::kAcceptSeconds);
    EXPECT_TRUE(begin->isPlaying());
    EXPECT_TRUE(panel->Instruction->activeSelf());
    EXPECT_FALSE(panel->FreeFlight->activeSelf());
    // 0 is the start of the instruction text; a closed offer puts this back to -1.
    EXPECT_EQ(panel->StepInstruction, 0);
    EXPECT_EQ(acceptLabel(), "接受 <size=20>(17)</size>");
}

TEST_F(PatroliaOffer, AcceptLabelCountsWholeSecondsRoundedUp) {
    openOffer();
    // The label is the time left, rounded up: after 8.25 s there are 8.75 s left, shown as 9. The
    // moments lie at least a quarter of a second from a change of number, so one frame more or
    // less does not alter the result.
    const struct {
        float elapsed;
        const char* label;
    } cases[] = {{0.5f, "(17)"}, {1.5f, "(16)"}, {8.25f, "(9)"}, {15.5f, "(2)"}, {16.5f, "(1)"}};
    float done = 0;
    for (const auto& c : cases) {
        // The elapsed times count from the opening of the offer, so only the difference from the
        // previous case is run, for example 6.75 s to get from 1.5 to 8.25.
        seconds(c.elapsed - done);
        done = c.elapsed;
        EXPECT_EQ(acceptLabel(), std::string("接受 <size=20>") + c.label + "</size>") << c.elapsed << " s";
        EXPECT_TRUE(patrol->offerOpen()) << c.elapsed << " s";
    }
}

// What a refusal leaves, whether the player or the clock gave it.
TEST_F(PatroliaOffer, TimeoutRefusesExactlyAsTheButton) {
    // AnotherScreen stands for a refusal by other code through RefuseOpenOffer. All three answers
    // run through the same checks, so a step left out on one path shows up at once.
    enum class Answer { Button, Timeout, AnotherScreen };
    for (Answer how : {Answer::Button, Answer::Timeout, Answer::AnotherScreen}) {
        openOffer();
        frames(150);  // into the typing
        // Silenced here so that finding it playing after the answer proves that this answer
        // started it, and not the round before.
        end->Stop();
        // Opening the offer has already moved the order on by one. The position is kept to show
        // that a refusal does not move it a second time.
        const int orderAfterOffer = profile::Get(profile::currentMission);
        switch (how) {
            case Answer::Button: patrol->OnClickRefuseMission(); break;
            case Answer::Timeout:
                // The loop stops in the very frame the offer closes, because the wait for the next
                // call is compared within 0.05 s. The limit of 1100 frames turns a clock that
                // never runs out into a failed check instead of an endless test.
                for (int guard = 0; patrol->offerOpen() && guard < 1100; ++guard) frames(1);
                break;
            case Answer::AnotherScreen: patrol->RefuseOpenOffer(); break;
        }
        const int answer = int(how);
        EXPECT_FALSE(patrol->offerOpen()) << answer;
        EXPECT_LE(patrol->TimeToAccept, 0.f) << answer;
        EXPECT_EQ(offered(), nullptr) << answer;
        EXPECT_TRUE(end->isPlaying()) << answer;
        EXPECT_FALSE(begin->isPlaying()) << answer;
        EXPECT_EQ(panel->StepInstruction, -1) << answer;
        EXPECT_TRUE(panel->FreeFlight->activeSelf()) << answer;
        EXPECT_FALSE(panel->Instruction->activeSelf()) << answer;
        EXPECT_EQ(Config::MissionStep, Config::mstepNone) << answer;
        EXPECT_EQ(profile::Get(profile::currentMission), orderAfterOffer) << answer;
        // The next call comes 10 s after the refusal, from the one after in the order.
        EXPECT_NEAR(patrol->TimeBeforeMission, patrol->TimeBeforeMissionAfterDecline, 0.05f) << answer;
        // The extra 0.1 s steps over the end of the wait. The offer this opens is refused and the
        // order position set back to 0, so each answer starts from the same call.
        seconds(patrol->TimeBeforeMissionAfterDecline + 0.1f);
        EXPECT_TRUE(patrol->offerOpen()) << answer;
        patrol->RefuseOpenOffer();
        profile::Set(profile::currentMission, 0);
    }
}

TEST_F(PatroliaOffer, AnswersCountOnlyWhileTheOfferIsOpenInFreeDriving) {
    const struct {
        const char* what;
        int step, missionStep;
        bool answered;
    } cases[] = {
        {"car placed, waiting", Config::stepInGameButNotReady, Config::mstepNone, true},
        {"driving", Config::stepInGame, Config::mstepNone, true},
        {"tank empty, refuel dialog pending", Config::stepRefuel, Config::mstepNone, false},
        {"pause menu (time scale 0)", Config::stepPause, Config::mstepNone, false},
        {"lost dialog in free driving", Config::stepFinFailed, Config::mstepNone, false},
        {"rank panel", Config::stepShowMissions, Config::mstepNone, false},
        {"slow-frame dialog", Config::stepPauseLowFps, Config::mstepNone, false},
        {"another mission loading", Config::stepLoadingMission, Config::mstepLoading, false},
        {"another mission running", Config::stepInGame, Config::mstepInGame, false},
    };
    for (bool accept : {true, false})
        for (const auto& c : cases) {
            openOffer();
            // The codes change while the offer is already open, as when a dialog comes up over it.
            // A click must then do nothing: the codes, the call and the offer all stay as they
            // were.
            setCodes(c.step, c.missionStep);
            if (accept)
                patrol->OnClickAcceptMission();
            else
                patrol->OnClickRefuseMission();
            const std::string what = std::string(accept ? "accept, " : "refuse, ") + c.what;
            EXPECT_EQ(patrol->offerOpen(), !c.answered) << what;
            if (!c.answered) {
                EXPECT_EQ(Config::Step, c.step) << what;
                EXPECT_EQ(Config::MissionStep, c.missionStep) << what;
                EXPECT_NE(offered(), nullptr) << what;
            }
            // Back to a clean free drive for the next case.
            lifecycle->CancelInvoke();
            setCodes(Config::stepInGameButNotReady, Config::mstepNone);
            patrol->RefuseOpenOffer();
        }
}

TEST_F(PatroliaOffer, NothingToAnswerOnceTheOfferHasTimedOutOrLostItsCall) {
    openOffer();
    // The extra 0.05 s lets the clock close the offer first. The click comes too late and must not
    // move the codes to loading.
    seconds(Patrolia::kAcceptSeconds + 0.05f);
    patrol->OnClickAcceptMission();
    EXPECT_EQ(Config::MissionStep, Config::mstepNone);
    EXPECT_EQ(Config::Step, Config::stepInGameButNotReady);

    openOffer();
    Config::currentRMISSION.reset();  // the call went away under the open offer
    // With no call to hand over the click is ignored. It does not close the offer either, which is
    // why the clock has to keep running without a call.
    patrol->OnClickAcceptMission();
    EXPECT_EQ(Config::MissionStep, Config::mstepNone);
    EXPECT_TRUE(patrol->offerOpen());
    seconds(Patrolia::kAcceptSeconds + 0.05f);  // the clock still closes it
    EXPECT_FALSE(patrol->offerOpen());
    EXPECT_TRUE(panel->FreeFlight->activeSelf());
}

TEST_F(PatroliaOffer, AcceptingHandsOverToTheLifecycleAndSchedulesTheNextCall) {
    int fades = 0;
    // The factory counts how often the prefab is made, so the test can tell one fade from none or
    // from two.
    eng::Assets::registerPrefab("Fade", [&fades] {
        ++fades;
        return eng::GameObject::Create("Fade");
    });
    openOffer();
    frames(30);
    patrol->OnClickAcceptMission();
    EXPECT_EQ(fades, 1);
    EXPECT_FALSE(patrol->offerOpen());
    EXPECT_EQ(Config::Step, Config::stepLoadingMission);
    EXPECT_EQ(Config::MissionStep, Config::mstepLoading);
    EXPECT_EQ(offered()->ID, 21);  // kept for the mission
    EXPECT_FALSE(panel->FreeFlight->activeSelf());
    EXPECT_FALSE(panel->Instruction->activeSelf());
    EXPECT_EQ(panel->StepInstruction, -1);
    // After an acceptance the next wait lies between 35 and 42 s, against 10 s after a refusal. It
    // is checked as a range because the exact value is not fixed.
    EXPECT_GE(patrol->TimeBeforeMission, 35.f);
    EXPECT_LE(patrol->TimeBeforeMission, 42.f);
    // The countdown holds while the mission runs.
    const float held = patrol->TimeBeforeMission;
    // The codes stand at loading and not at free driving, so these 5 s must take nothing off the
    // countdown.
    seconds(5);
    EXPECT_FLOAT_EQ(patrol->TimeBeforeMission, held);
    // The mission ends: the panel is back to the balance.
    patrol->EndMission();
    EXPECT_TRUE(panel->FreeFlight->activeSelf());
}

TEST_F(PatroliaOffer, AnArrestWithoutTrafficIsDroppedAndTheNextCallTried4sLater) {
    // This fixture builds no traffic, so the arrest finds no suspect. The order has moved past 31
    // all the same, which is why the second try reaches call 21 and does not meet the same arrest
    // again.
    patrol->MissionOrderID = {31, 21};
    offerNow();
    EXPECT_FALSE(patrol->offerOpen());
    EXPECT_EQ(offered(), nullptr);
    EXPECT_FLOAT_EQ(patrol->TimeBeforeMission, Patrolia::kRetryWithoutSuspect);
    seconds(Patrolia::kRetryWithoutSuspect + 0.05f);
    ASSERT_TRUE(patrol->offerOpen());
    EXPECT_EQ(offered()->ID, 21);
}

TEST_F(PatroliaOffer, DeveloperModeOffersItsCallAtOnceAndResultsComeThroughTheLifecycle) {
    // A second dispatcher in developer mode, built like the scene would.
    patrol->gameObject()->SetActive(false);
    Patrolia* dev = nullptr;
    {
        // The call is created below the dispatcher's object, and the developer fields are set
        // before the batch closes, so the first frame already finds them in place.
        eng::Runtime::Batch batch;
        eng::GameObject* root = eng::GameObject::Create("DevPatrol");
        auto* m = eng::GameObject::Create("M41", root)->AddComponent<OneRMission>();
        m->ID = 41;
        m->Type = Type::Escort;
        dev = root->AddComponent<Patrolia>();
        dev->IsDebug = true;
        dev->DirectMission = m;
        dev->DirectLose = true;
        dev->MissionOrderID = {41};
    }
    frames(1);
    ASSERT_TRUE(dev->offerOpen());
    EXPECT_EQ(offered()->ID, 41);
    // Nobody answers the offer. With DirectLose set, the call runs through to the lost state
    // within 0.9 s, and the explanation shows that the loss came from developer mode.
    seconds(0.9f);
    EXPECT_EQ(Config::Step, Config::stepFinFailed);
    EXPECT_EQ(Config::failedExplication, "DEBUG");
}

}  // namespace
}  // namespace dispatch_test
