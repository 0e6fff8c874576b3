// A patrol call in the city as a player meets it: the call comes, is typed
// out, and is answered with the panel's buttons.
#include <gtest/gtest.h>

#include <algorithm>

#include "tests/content/missions/CityPatrolFixture.h"

namespace patrol_city_test {
namespace {

using Type = Config::MissionType;
using Status = Config::ArrestStatusType;

// The timings are counted in thirtieths of a second: 9.5 s is 285 frames and 0.6 s another 18, so
// the call has to open between 9.5 and 10.1 s after the city is built.
TEST_F(CityPatrolFixture, TheFirstCallIsAnArrestTenSecondsInWithASuspectInTraffic) {
    seconds(9.5f);
    EXPECT_FALSE(patrol->offerOpen());
    EXPECT_EQ(Config::Step, Config::stepInGameButNotReady);
    EXPECT_EQ(panel->TotalCoin->text, "0");
    seconds(0.6f);
    ASSERT_TRUE(patrol->offerOpen());
    ASSERT_EQ(offered()->Type, Type::Arrest);
    TSSimpleCar* suspect = offered()->ArrestCar.get();
    ASSERT_NE(suspect, nullptr);
    // The suspect has to be one of the cars already driving, not a car that exists outside the
    // traffic manager's list.
    const auto live = traffic->liveCars();
    EXPECT_NE(std::find(live.begin(), live.end(), suspect), live.end());
    EXPECT_EQ(suspect->ArrestStatus, Status::Wait);
    EXPECT_TRUE(suspect->ArrestBeacon->activeInHierarchy());
    // Analysing, then the call typed out with its countdown.
    EXPECT_EQ(panel->call911AnalyseData->text, "数据分析...");
    // By now the analysis is over and typing has begun, so the message is checked just for being
    // non-empty; the full text is compared 2 s later.
    seconds(2.2f);
    EXPECT_EQ(panel->call911Title->text, offered()->Titre911);
    EXPECT_FALSE(panel->call911Explication->text.empty());
    EXPECT_EQ(panel->txtAccept->text, "接受 <size=20>(15)</size>");
    seconds(2.f);
    EXPECT_EQ(panel->call911Explication->text, offered()->Message911);
}

// A refusal has to undo what the offer did to the suspect: its status, its own beacon and the
// screen pointer.
TEST_F(CityPatrolFixture, RefusingWithTheButtonReleasesTheSuspectAndTheNextCallFollows) {
    waitForOffer(Type::Arrest);
    TSSimpleCar* suspect = offered()->ArrestCar.get();
    ASSERT_NE(suspect, nullptr);
    seconds(2.5f);  // the buttons show once the analysis is over
    ASSERT_TRUE(ui.tap(content::kRefuseButton));
    seconds(0.1f);
    EXPECT_FALSE(patrol->offerOpen());
    EXPECT_EQ(suspect->ArrestStatus, Status::None);
    EXPECT_FALSE(suspect->ArrestBeacon->activeSelf());
    // Find skips inactive objects, so null here means the pointer is hidden, not that it was
    // destroyed.
    EXPECT_EQ(eng::GameObject::Find(ArrestBeacon::kObjectName), nullptr);
    EXPECT_TRUE(panel->FreeFlight->activeInHierarchy());
    EXPECT_EQ(Config::MissionStep, Config::mstepNone);
    // 306 frames, enough for the countdown to run again; the order must have moved on, since the
    // same entry would be another arrest.
    seconds(10.2f);
    ASSERT_TRUE(patrol->offerOpen());
    EXPECT_NE(offered()->Type, Type::Arrest);
}

// Accepting pauses the traffic but keeps the suspect reserved, in contrast to refusing; the abort
// then has to release both.
TEST_F(CityPatrolFixture, AcceptingWithTheButtonStopsTheTrafficAndLoadsTheCall) {
    waitForOffer(Type::Arrest);
    TSSimpleCar* suspect = offered()->ArrestCar.get();
    seconds(2.5f);
    ASSERT_TRUE(ui.tap(content::kAcceptButton));
    seconds(0.1f);
    EXPECT_EQ(Config::Step, Config::stepLoadingMission);
    EXPECT_EQ(Config::MissionStep, Config::mstepLoading);
    // The suspect is in this list too, so it stops with the rest while its status stays Wait.
    for (TSSimpleCar* c : traffic->liveCars()) EXPECT_TRUE(c->isPause);
    EXPECT_FALSE(panel->FreeFlight->activeInHierarchy());
    EXPECT_FALSE(panel->Instruction->activeInHierarchy());
    EXPECT_EQ(suspect->ArrestStatus, Status::Wait);
    // Called off from the loading dialog: back to patrol, suspect and traffic released.
    Config::myMissionManager->onClickAbortMission();
    seconds(0.1f);
    // The same step the city was in before its first call, so the countdown can start again.
    EXPECT_EQ(Config::Step, Config::stepInGameButNotReady);
    EXPECT_EQ(Config::MissionStep, Config::mstepNone);
    EXPECT_EQ(suspect->ArrestStatus, Status::None);
    for (TSSimpleCar* c : traffic->liveCars()) EXPECT_FALSE(c->isPause);
    EXPECT_TRUE(panel->FreeFlight->activeInHierarchy());
}

// The offer is caught on the frame it opens, because waitForOffer steps one frame at a time. The
// distance measured here is therefore close to the one the dispatcher used, and half a second of
// tolerance is enough.
TEST_F(CityPatrolFixture, AGoToCallAllowsTimeForTheDistanceFromTheCar) {
    waitForOffer(Type::GoA);
    const OneRMission* m = offered();
    const float d = glm::length(m->transform().position() - Config::MyPlayer->transform().position());
    EXPECT_NEAR(m->Timeleft, Patrolia::GoToTime(d), 0.5f);
    EXPECT_EQ(m->EarnCoin, m->DefaultCoin);
    // Late enough for the analysis to be over and the reward line filled in.
    seconds(5.f);
    EXPECT_EQ(panel->call911CashPrice->text, "奖励 : <color=lime>" + std::to_string(m->DefaultCoin) + "</color>");
}

}  // namespace
}  // namespace patrol_city_test
