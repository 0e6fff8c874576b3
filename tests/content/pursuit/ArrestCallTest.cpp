// An arrest call end to end in the city: the dispatcher's hand-over (a live
// traffic car waiting as the suspect), accept and go through the lifecycle,
// the police car placed within reach, and either a chasing player who wears
// the suspect down or one who never sets off. A suspect the traffic would
// recycle stays in play through the whole call.
#include <gtest/gtest.h>

#include "content/pursuit/PursuitAssets.h"
#include "engine/scene/Assets.h"
#include "game/traffic/ArrestAiController.h"
#include "game/traffic/ArrestationMain.h"
#include "game/vehicle/GyroManage.h"
#include "tests/content/pursuit/CityChase.h"

namespace pursuit_test {
namespace {

using Status = Config::ArrestStatusType;

ArrestationMain* procedure() {
    eng::GameObject* asset = eng::GameObject::Find("M1-prefab");
    return asset ? asset->GetComponent<ArrestationMain>() : nullptr;
}

TEST(ArrestCall, AChasedSuspectFleesWithinReachAndGivesUpAfterEnoughContact) {
    CityRun city(11, content::registerPursuitAssets);
    TSSimpleCar* suspect = city.pickSuspect();
    ASSERT_NE(suspect, nullptr);
    OneRMission* call = city.arrestCall(suspect, 150);
    city.acceptAndGo(call);
    ASSERT_NE(procedure(), nullptr);
    EXPECT_EQ(Config::Step, Config::stepInGameButNotReady);
    EXPECT_EQ(Config::MissionStep, Config::mstepInGame);

    float yaw = 0;
    const eng::Vec3 start = city.behindOnLane(*suspect->gameObject(), 45, yaw);
    city.placePlayer(start, yaw);
    ChaseAutopilot pilot(city.input);
    const int coins0 = Config::COINS, rank0 = Config::RANK;
    float fledAt = -1, firstContactAt = -1;
    bool lightsWhenFled = false;
    int catchUps = 0;
    float lostFor = 0;
    for (int frame = 0; frame < 150 * 60 && Config::Step != Config::stepWinMission && Config::Step != Config::stepFinFailed; ++frame) {
        catchUps += chaseFrame(city, pilot, *suspect, lostFor);
        const float t = frame * kFrame;
        if (fledAt < 0 && suspect->ArrestStatus == Status::Run) {
            fledAt = t;
            lightsWhenFled = Config::MyPlayer->myGyro->isActive;
            EXPECT_LT(glm::length(suspect->transform().position() - city.player()->transform().position()), 91.f);
        }
        if (firstContactAt < 0 && procedure() && procedure()->CarDamage > 0) firstContactAt = t;
    }
    pilot.release();
    std::printf("fled after %.1f s, first contact after %.1f s, %d catch-ups, damage %.2f, %.0f s left\n", double(fledAt),
                double(firstContactAt), catchUps, procedure() ? double(procedure()->CarDamage) : -1.0,
                procedure() ? double(procedure()->mytime) : -1.0);
    EXPECT_GE(fledAt, 0.f) << "the suspect never fled";
    EXPECT_TRUE(lightsWhenFled);
    ASSERT_NE(procedure(), nullptr);
    EXPECT_GE(procedure()->CarDamage, 0.6f);
    EXPECT_TRUE(suspect->crashed);
    ASSERT_EQ(Config::Step, Config::stepWinMission);
    EXPECT_EQ(Config::MissionStep, Config::mstepEnd);
    EXPECT_FALSE(Config::MyPlayer->myGyro->isActive);
    EXPECT_FALSE(procedure()->MissionUI->activeSelf());

    // The win dialog pays the call's reward in coins and rank points and saves it.
    city.seconds(1.5f);
    EXPECT_EQ(Config::COINS, coins0 + call->EarnCoin);
    EXPECT_EQ(Config::RANK, std::max(rank0, 0) + call->EarnCoin);
    EXPECT_EQ(city.savedInt("coins", 0), Config::COINS);
    EXPECT_EQ(city.savedInt("rank", -1), Config::RANK);

    // Continue: the mission asset goes and the suspect is traffic again once the dispatcher lets it go.
    Config::myMissionManager->onClickWinEndMission();
    city.seconds(0.2f);
    EXPECT_EQ(eng::GameObject::Find("M1-prefab"), nullptr);
    EXPECT_EQ(Config::Step, Config::stepInGameButNotReady);
    EXPECT_EQ(Config::MissionStep, Config::mstepNone);
}

TEST(ArrestCall, APlayerWhoNeverSetsOffLosesOnTime) {
    CityRun city(12, content::registerPursuitAssets);
    TSSimpleCar* suspect = city.pickSuspect();
    ASSERT_NE(suspect, nullptr);
    OneRMission* call = city.arrestCall(suspect, 12);
    city.acceptAndGo(call);
    ASSERT_NE(procedure(), nullptr);
    Config::RANK = 5000;
    const int coins0 = Config::COINS;
    city.seconds(5);
    EXPECT_FLOAT_EQ(procedure()->mytime, 12.f) << "no time passes before the first throttle";
    Config::Step = Config::stepInGame;  // one touch of the throttle, then nothing
    city.seconds(11.5f);
    EXPECT_EQ(Config::Step, Config::stepFinFailed);
    EXPECT_EQ(Config::failedExplication, "你太<color=orange>慢</color>了...");
    EXPECT_FALSE(procedure()->MissionUI->activeSelf());
    EXPECT_FALSE(Config::MyPlayer->myGyro->isActive);
    // A lost call costs 0.7 of its reward in rank points, saved; coins are never taken.
    city.seconds(1.2f);
    EXPECT_EQ(Config::RANK, 5000 - int(std::lround(0.7 * call->EarnCoin)));
    EXPECT_EQ(city.savedInt("rank", -1), Config::RANK);
    EXPECT_EQ(Config::COINS, coins0);
}

TEST(ArrestCall, ASuspectLeftFarBehindStaysInPlayUntilTheCallEnds) {
    CityRun city(13, content::registerPursuitAssets);
    TSSimpleCar* suspect = city.pickSuspect();
    ASSERT_NE(suspect, nullptr);
    eng::Ref<TSSimpleCar> kept = suspect;
    city.acceptAndGo(city.arrestCall(suspect, 200));
    Config::Step = Config::stepInGame;
    // The police car drives off far away: the traffic recycles every car near the suspect.
    const eng::Vec3 s = suspect->transform().position();
    const city::SpawnPoint* far = nullptr;
    for (const city::SpawnPoint& p : CityRun::city().places.spawnPoints)
        if (glm::length(p.position - s) > 900.f) far = &p;
    ASSERT_NE(far, nullptr);
    city.placePlayer(far->position, far->yawDegrees);
    Config::Step = Config::stepInGame;
    city.seconds(20);
    ASSERT_TRUE(kept);
    EXPECT_TRUE(kept->gameObject()->activeInHierarchy());
    EXPECT_EQ(kept->ArrestStatus, Status::Wait);
    EXPECT_EQ(kept->myArrestMission.get(), procedure());
    bool listed = false;
    for (TSSimpleCar* c : city.traffic()->liveCars()) listed = listed || c == kept.get();
    EXPECT_TRUE(listed) << "a traffic pause must still reach it";
    // Back near it, it still flees: the call stays winnable.
    float yaw = 0;
    city.placePlayer(city.behindOnLane(*kept->gameObject(), 40, yaw), yaw);
    Config::Step = Config::stepInGame;
    city.seconds(0.5f);
    EXPECT_EQ(kept->ArrestStatus, Status::Run);
}

}  // namespace
}  // namespace pursuit_test
