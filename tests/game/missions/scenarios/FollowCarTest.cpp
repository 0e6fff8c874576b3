// The escort script on a small stage with the real lifecycle and the real
// escorted car: the start placement, the gap readout and gauge, the loss
// beyond the limit, the delayed win, and the faults a literal reading leaves
// (a limit of 0 or less, a win dropped for good behind the slow-frame dialog).
#include <gtest/gtest.h>

#include "engine/physics/Rigidbody.h"
#include "game/missions/scenarios/FollowCar.h"
#include "tests/game/missions/scenarios/EscortFixture.h"

namespace escort_test {
namespace {

using eng::GameObject;
using eng::Vec3;

class EscortScript : public EscortStage {
protected:
    // The script with its escorted car on a straight route, the player's start 14 m behind it.
    FollowCar* escort(float limit = 60) {
        eng::Runtime::Batch batch;
        GameObject* root = GameObject::Create("M20-prefab");
        auto* f = root->AddComponent<FollowCar>();
        f->DistanceFailed = limit;
        GameObject* start = GameObject::Create("SpawnStart", root);
        start->transform().setPosition({0, 0.5f, -14});
        f->SpawnStart = start;
        f->aiCar = escortCar(straight(20), root);
        GameObject* ui = GameObject::Create("EscortUI", root);
        f->EscortUI = ui;
        auto text = [&](const char* name) { return GameObject::Create(name, ui)->AddComponent<eng::ui::Text>(); };
        f->EscortDistance = text("EscortDistance");
        f->EscortObjectif = text("EscortObjectif");
        auto* gauge = GameObject::Create("Gauge", ui)->AddComponent<eng::ui::RectTransform>();
        gauge->anchoredPosition = {-40, -20};
        gauge->sizeDelta = {200, 14};
        f->EscortClampIndicateur = gauge;
        f->EscortIndicateur = GameObject::Create("Marker", ui)->AddComponent<eng::ui::RectTransform>();
        script = f;
        return f;
    }
    void gapOf(float groundMetres) {
        const Vec3 car = script->aiCar->transform().position();
        player()->transform().setPosition({car.x, 0.5f, car.z - groundMetres});
    }
    FollowCar* script = nullptr;
};

TEST_F(EscortScript, ThePlayerStartsBehindTheCarAndThePanelShowsTheGap) {
    FollowCar* f = escort();
    frames(1);
    EXPECT_LT(glm::length(player()->transform().position() - Vec3(0, 0.5f, -14)), 0.3f);
    EXPECT_EQ(f->EscortObjectif->text, "护送车辆");
    EXPECT_EQ(f->EscortDistance->text, "9m");  // floor(14) / 1.5
    EXPECT_FALSE(f->isFinnish);
}

TEST_F(EscortScript, TheGapIsMeasuredOnlyOnceDrivingAndLosesBeyondItsLimit) {
    FollowCar* f = escort();
    frames(1);
    // Both cars held exactly where the test puts them: the gap is the test's.
    f->aiCar->setEnabled(false);
    f->aiCar->rigid->setKinematic(true);
    player()->GetComponent<eng::Rigidbody>()->setKinematic(true);
    gapOf(200);
    frames(2);
    EXPECT_NE(Config::Step, Config::stepFinFailed) << "nothing is measured before the first throttle";
    Config::Step = Config::stepInGame;
    struct Case { float ground; const char* shown; bool lost; };
    // 91.4 m is 60.93 display metres: allowed, shown rounded down; 91.5 m is 61: lost.
    for (const Case c : {Case{30, "20m", false}, Case{91.4f, "60m", false}, Case{91.52f, "61m", true}}) {
        gapOf(c.ground);
        frames(1);
        EXPECT_EQ(Config::Step == Config::stepFinFailed, c.lost) << c.ground;
        if (!c.lost) {
            EXPECT_EQ(f->EscortDistance->text, c.shown) << c.ground;
        }
    }
    EXPECT_EQ(Config::failedExplication, "你已被超越...");
    EXPECT_TRUE(f->aiCar->IsFinnished) << "the escorted car stops when the call is lost";
    EXPECT_FALSE(f->EscortUI->activeSelf());
}

TEST_F(EscortScript, TheReadoutTurnsRedPastSevenTenthsOfTheLimitAndTheMarkerSlidesLeft) {
    FollowCar* f = escort();
    frames(1);
    struct Case { float d; bool red; };
    for (const Case c : {Case{42, false}, Case{43, true}}) {
        f->RefreshEscortDistance(c.d);
        EXPECT_EQ(f->EscortDistance->color == eng::Color::white(), !c.red) << c.d;
    }
    struct Mark { float v, x; };
    // The gauge at x = -40, 200 wide: cars touching at its right end, the limit at its left.
    for (const Mark m : {Mark{0, 60}, Mark{0.5f, -40}, Mark{1, -140}}) {
        f->RefreshEscortIndicateur(m.v);
        EXPECT_FLOAT_EQ(f->EscortIndicateur->anchoredPosition.x, m.x) << m.v;
    }
}

TEST_F(EscortScript, TheEndOfTheRouteOrACrashWinsFourFifthsOfASecondLater) {
    for (bool crash : {false, true}) {
        FollowCar* f = escort();
        frames(1);
        Config::Step = Config::stepInGame;
        Config::MissionStep = Config::mstepInGame;
        if (crash)
            f->aiCar->GoingCrash();
        else
            f->aiCar->ForceFinnish();
        frames(1);
        EXPECT_TRUE(f->isFinnish);
        seconds(0.7f);
        EXPECT_EQ(Config::Step, Config::stepInGame);
        seconds(0.2f);
        EXPECT_EQ(Config::Step, Config::stepWinMission) << (crash ? "crash" : "route end");
        EXPECT_FALSE(f->EscortUI->activeSelf());
        eng::Destroy(f->gameObject());
        frames(1);
    }
}

TEST_F(EscortScript, AWinDueBehindTheSlowFrameDialogIsNotDroppedButOneDueAfterALossIs) {
    FollowCar* f = escort();
    frames(1);
    Config::Step = Config::stepInGame;
    f->aiCar->ForceFinnish();
    frames(1);
    seconds(0.3f);
    Config::Step = Config::stepPauseLowFps;
    seconds(1);
    Config::Step = Config::stepInGameButNotReady;  // the dialog answered
    seconds(1);
    EXPECT_EQ(Config::MissionStep, Config::mstepInGame) << "waits for the player to drive again";
    Config::Step = Config::stepInGame;
    seconds(0.3f);
    EXPECT_EQ(Config::Step, Config::stepWinMission);

    // A loss inside the delay: the win never comes.
    Config::MissionStep = Config::mstepInGame;
    eng::Destroy(f->gameObject());
    frames(1);
    f = escort();
    frames(1);
    Config::Step = Config::stepInGame;
    f->aiCar->ForceFinnish();
    frames(1);
    missions->LostMission();
    seconds(1.5f);
    EXPECT_EQ(Config::Step, Config::stepFinFailed);
    EXPECT_EQ(Config::MissionStep, Config::mstepInGame);
}

TEST_F(EscortScript, AGapLimitOfNothingOrLessFallsBackToTheDefault) {
    for (float bad : {0.f, -5.f, std::nanf("")}) {
        FollowCar* f = escort(bad);
        frames(1);
        Config::Step = Config::stepInGame;
        gapOf(20);
        frames(1);
        EXPECT_FLOAT_EQ(f->DistanceFailed, FollowCar::kDefaultDistanceFailed) << bad;
        EXPECT_NE(Config::Step, Config::stepFinFailed) << bad;
        eng::Destroy(f->gameObject());
        frames(1);
        Config::Step = Config::stepInGameButNotReady;
    }
}

}  // namespace
}  // namespace escort_test
