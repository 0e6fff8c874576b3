// An escort call end to end in the city: launched through the lifecycle, the
// police car placed behind the escorted car, then either a player who keeps
// up until the route's end or one who stays behind.
#include <gtest/gtest.h>

#include "content/escort/EscortAssets.h"
#include "game/missions/scenarios/AICarController.h"
#include "game/missions/scenarios/FollowCar.h"
#include "tests/content/pursuit/CityChase.h"

namespace pursuit_test {
namespace {

OneRMission* escortCall(int route) {
    auto* call = eng::GameObject::Create("TestEscortCall")->AddComponent<OneRMission>();
    call->Type = Config::MissionType::Escort;
    call->PrefabID = content::escortPrefabId(route);
    call->Traffic = true;
    call->DefaultObjectif = "护送车辆到达目的地";
    call->EarnCoin = 700;
    return call;
}

FollowCar* escortScript(int route) {
    eng::GameObject* asset = eng::GameObject::Find("M" + std::to_string(content::escortPrefabId(route)) + "-prefab");
    return asset ? asset->GetComponent<FollowCar>() : nullptr;
}

TEST(EscortCall, APlayerWhoKeepsUpSeesTheCarToTheEndOfItsRoute) {
    CityRun city(31, content::registerEscortAssets);
    city.acceptAndGo(escortCall(0));
    FollowCar* escort = escortScript(0);
    ASSERT_NE(escort, nullptr);
    ASSERT_TRUE(escort->aiCar);
    EXPECT_LT(glm::length(city.player()->transform().position() - escort->SpawnStart->transform().position()), 1.f);
    EXPECT_EQ(escort->EscortObjectif->text, "护送车辆到达目的地");
    city.seconds(2);
    EXPECT_LT(escort->aiCar->Speed, 1.f) << "held until the first throttle";
    Config::Step = Config::stepInGame;
    GhostPlayer ghost(*city.player(), 20);
    AICarController* car = escort->aiCar.get();
    const int coins0 = Config::COINS, rank0 = Config::RANK;
    float t = 0;
    for (; t < 400 && Config::Step == Config::stepInGame; t += kFrame) {
        ghost.follow(*car->gameObject());
        city.rt.runFrames(1, kFrame);
    }
    std::printf("route 0 driven in %.1f s, %d waypoints, lap %d\n", double(t), car->routeLength(), car->lap);
    EXPECT_EQ(Config::Step, Config::stepWinMission);
    EXPECT_TRUE(car->IsFinnished);
    EXPECT_FALSE(car->IsCrashed);
    EXPECT_FALSE(escort->EscortUI->activeSelf());
    city.seconds(1.5f);
    EXPECT_EQ(Config::COINS, coins0 + Config::currentRMISSION->EarnCoin) << "the win dialog pays the reward";
    EXPECT_EQ(Config::RANK, std::max(rank0, 0) + Config::currentRMISSION->EarnCoin);
    EXPECT_EQ(city.savedInt("coins", 0), Config::COINS);
}

TEST(EscortCall, APlayerLeftBehindLosesTheCall) {
    CityRun city(32, content::registerEscortAssets);
    city.acceptAndGo(escortCall(1));
    FollowCar* escort = escortScript(1);
    ASSERT_NE(escort, nullptr);
    Config::RANK = 5000;
    Config::Step = Config::stepInGame;  // one touch of the throttle, then the car is left to drive away
    for (float t = 0; t < 120 && Config::Step == Config::stepInGame; t += 0.5f) city.seconds(0.5f);
    EXPECT_EQ(Config::Step, Config::stepFinFailed);
    EXPECT_EQ(Config::failedExplication, "你已被超越...");
    EXPECT_TRUE(escort->aiCar->IsFinnished) << "stopped as finished";
    EXPECT_GT(escort->distance, 60.f);
    city.seconds(1.2f);
    EXPECT_EQ(Config::RANK, 5000 - int(std::lround(0.7 * Config::currentRMISSION->EarnCoin))) << "a loss costs rank points";
    EXPECT_EQ(city.savedInt("rank", -1), Config::RANK);
}

}  // namespace
}  // namespace pursuit_test
