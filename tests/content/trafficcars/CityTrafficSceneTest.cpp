// The traffic manager in the generated city: where cars appear, the list the
// dispatcher picks from, recycling, the quality manager's hold on the
// spawner, and a suspect the spawner would recycle.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>

#include "content/city/PlacePlanner.h"
#include "engine/core/Log.h"
#include "game/core/ManageQuality.h"
#include "game/traffic/TrafficCarAI.h"
#include "packages/traffic/Polyline.h"
#include "tests/content/trafficcars/CityTrafficFixture.h"

namespace trafficcars_test {
namespace {

using Status = Config::ArrestStatusType;

class CityTrafficScene : public CityTrafficFixture {
protected:
    eng::GameObject* playerAtSpawnPoint(std::size_t i) {
        const city::SpawnPoint& sp = sharedCity().places.spawnPoints.at(i);
        return makePlayer(sp.position, sp.yawDegrees);
    }
};

TEST_F(CityTrafficScene, SpawnedCarsSitOnLanesAndNeverInsideBuildings) {
    const city::CityLayout& c = sharedCity();
    ASSERT_GE(c.places.spawnPoints.size(), 3u);
    eng::GameObject* player = playerAtSpawnPoint(0);
    TrafficManager* tm = makeTraffic(12);
    // A car is checked where each of its lives starts: first sight, or a jump no driving makes.
    std::map<const TSSimpleCar*, eng::Vec3> last;
    int checked = 0;
    // From three places: the default start, then two more spawn points further round the city.
    for (std::size_t spot : {std::size_t(0), c.places.spawnPoints.size() / 3, 2 * c.places.spawnPoints.size() / 3}) {
        const city::SpawnPoint& sp = c.places.spawnPoints[spot];
        player->transform().setPosition(sp.position);
        player->transform().setEulerAngles({0, sp.yawDegrees, 0});
        for (int f = 0; f < 150; ++f) {
            frames(1);
            for (TSSimpleCar* car : tm->liveCars()) {
                const eng::Vec3 p = car->transform().position();
                auto [it, fresh] = last.try_emplace(car, p);
                const bool newLife = fresh || traffic::horizontalDistance(it->second, p) > 30.f;
                it->second = p;
                if (!newLife) continue;
                auto lane = c.lanes.nearest(p, 1.f);
                EXPECT_TRUE(lane.has_value()) << p.x << ", " << p.z;
                EXPECT_FALSE(city::insideBuilding(c.scenery, p, 1.f)) << p.x << ", " << p.z;
                EXPECT_GE(traffic::horizontalDistance(p, sp.position), tm->settings.spawnMinRange - 5.f);
                ++checked;
            }
        }
    }
    EXPECT_GE(checked, 30);
}

TEST_F(CityTrafficScene, DispatcherSeesEveryLiveCarWithItsOwnId) {
    playerAtSpawnPoint(0);
    TrafficManager* tm = makeTraffic(8);
    seconds(3);
    auto cars = tm->liveCars();
    ASSERT_EQ(cars.size(), 8u);
    std::set<int> ids;
    for (TSSimpleCar* car : cars) {
        ids.insert(car->trafficAI->ID);
        EXPECT_EQ(tm->car(car->trafficAI->ID), car);
        EXPECT_EQ(car->ArrestStatus, Status::None);
        EXPECT_TRUE(car->gameObject()->activeInHierarchy());
        EXPECT_GT(tm->currentMaxSpeed(car->trafficAI->ID), 500.f);  // city lanes carry no cap of their own
    }
    EXPECT_EQ(ids, (std::set<int>{0, 1, 2, 3, 4, 5, 6, 7}));

    tm->setCarTrafficControl(3, false);
    EXPECT_FALSE(tm->carAI(3)->enabled());
    tm->setCarTrafficControl(3, true);
    EXPECT_TRUE(tm->carAI(3)->enabled());
}

TEST_F(CityTrafficScene, CarsNearThePlayerGoRealAndBackAtTheirSpeed) {
    eng::GameObject* player = playerAtSpawnPoint(0);
    TrafficManager* tm = makeTraffic(8);
    seconds(3);
    TSSimpleCar* car = nullptr;
    for (TSSimpleCar* c : tm->liveCars())
        if (c->superSimplePhysics && c->mySpeed > 3.f) car = c;
    ASSERT_NE(car, nullptr);
    const float before = car->mySpeed;
    // The player's car draws up beside it (not on its lane, so the car is not held up).
    const eng::Vec3 at = car->transform().position() + car->transform().right() * 9.f;
    player->transform().setPosition(at);
    player->transform().setRotation(car->transform().rotation());
    frames(int(tm->spawnerPeriod / eng::Time::fixedDeltaTime) + 2);
    ASSERT_FALSE(car->superSimplePhysics);
    const eng::Vec3 v = car->body->velocity();
    EXPECT_NEAR(std::sqrt(v.x * v.x + v.z * v.z), before, 2.f);

    player->transform().setPosition(at + eng::Vec3{0, 0, 60});
    frames(int(tm->spawnerPeriod / eng::Time::fixedDeltaTime) + 2);
    ASSERT_FALSE(car->crashed);
    EXPECT_TRUE(car->superSimplePhysics);
    EXPECT_GT(car->vitesseXZ_imposter, 1.f);  // it drives on as it did on its wheels
}

TEST_F(CityTrafficScene, MissingCarAssetIsLoggedOnceAndTheOthersStillDrive) {
    playerAtSpawnPoint(0);
    TrafficManager* tm = makeTraffic(8);
    tm->carAssets = {"trafficcar/Saloon", "trafficcar/NoSuchCar"};
    eng::LogCapture log;
    seconds(4);
    EXPECT_EQ(log.count("NoSuchCar"), 1);
    EXPECT_GE(tm->liveCars().size(), 4u);  // the even IDs, on the model that exists
    for (TSSimpleCar* car : tm->liveCars()) EXPECT_TRUE(car->gameObject()->activeInHierarchy());
}

TEST_F(CityTrafficScene, QualityManagerHoldsTheSpawnerOnlyWhileTheTrafficLives) {
    Config::Quality = 1;
    eng::GameObject* fps = eng::GameObject::Create("Fps");
    auto* quality = fps->AddComponent<ManageQuality>();
    playerAtSpawnPoint(0);
    TrafficManager* tm = makeTraffic(3);
    frames(2);
    ASSERT_NE(tm->spawner(), nullptr);
    EXPECT_EQ(quality->myFTS, tm->spawner());
    EXPECT_EQ(tm->spawner()->settings().carCount, 8);        // the level's traffic count
    EXPECT_FLOAT_EQ(tm->spawner()->settings().nearRange, 30.f);  // detailed model within 30 at high quality
    eng::Destroy(tm->gameObject());
    frames(1);
    EXPECT_EQ(quality->myFTS, nullptr);
}

TEST_F(CityTrafficScene, CarsLeftFarBehindComeBackAsFreshImposters) {
    eng::GameObject* player = playerAtSpawnPoint(0);
    TrafficManager* tm = makeTraffic(8);
    seconds(2);
    TSSimpleCar* first = tm->car(0);
    ASSERT_NE(first, nullptr);
    first->GoingCrash();
    const city::SpawnPoint& far = sharedCity().places.spawnPoints[sharedCity().places.spawnPoints.size() / 2];
    ASSERT_GT(traffic::horizontalDistance(far.position, player->transform().position()), 600.f);
    player->transform().setPosition(far.position);
    seconds(3);
    EXPECT_EQ(tm->liveCars().size(), 8u);
    TSSimpleCar* again = tm->car(0);
    ASSERT_EQ(again, first);  // the same object, recycled
    EXPECT_FALSE(again->crashed);
    EXPECT_TRUE(again->superSimplePhysics);
    EXPECT_LT(traffic::horizontalDistance(again->transform().position(), far.position), tm->settings.despawnRange);
}

TEST_F(CityTrafficScene, SuspectStaysInPlayUntilReleased) {
    eng::GameObject* player = playerAtSpawnPoint(0);
    TrafficManager* tm = makeTraffic(8);
    seconds(2);
    TSSimpleCar* suspect = tm->car(2);
    ASSERT_NE(suspect, nullptr);
    suspect->SetArrestStatus(Status::Wait);
    eng::Ref<eng::GameObject> kept = suspect->gameObject();
    const city::SpawnPoint& far = sharedCity().places.spawnPoints[sharedCity().places.spawnPoints.size() / 2];
    player->transform().setPosition(far.position);
    seconds(2);
    ASSERT_TRUE(kept);
    EXPECT_TRUE(kept->activeInHierarchy());  // still driving where the player left it
    EXPECT_EQ(suspect->ArrestStatus, Status::Wait);
    // The traffic around the player is full again, and a pause still reaches the suspect.
    auto cars = tm->liveCars();
    EXPECT_EQ(cars.size(), 9u);
    EXPECT_EQ(cars.back(), suspect);
    suspect->SetArrestStatus(Status::None);
    seconds(1);
    EXPECT_FALSE(kept);  // released and cleared away
}

}  // namespace
}  // namespace trafficcars_test

namespace trafficcars_test {
namespace {

TEST_F(CityTrafficScene, RealCarsOnTheirWheelsKeepToTheirLanes) {
    const city::CityLayout& c = sharedCity();
    playerAtSpawnPoint(0);
    TrafficManager* tm = makeTraffic(8);
    tm->settings.nearRange = 5000;  // every car on its physics wheels
    tm->settings.farRange = 5010;
    float worst = 0, moved = 0;
    std::map<const TSSimpleCar*, eng::Vec3> last;
    for (int f = 0; f < 1500; ++f) {
        frames(1);
        for (TSSimpleCar* car : tm->liveCars()) {
            const eng::Vec3 p = car->transform().position();
            if (f > 100 && !car->superSimplePhysics) {
                auto lane = c.lanes.nearest(p, 50.f);
                worst = std::max(worst, lane ? lane->distance : 50.f);
            }
            auto [it, fresh] = last.try_emplace(car, p);
            if (!fresh && traffic::horizontalDistance(it->second, p) < 30.f) moved += traffic::horizontalDistance(it->second, p);
            it->second = p;
            EXPECT_FALSE(car->crashed);
        }
    }
    std::printf("real traffic: worst lane offset %.2f m, %.0f m driven\n", worst, moved);
    EXPECT_LT(worst, 3.f);  // corners are cut a little; beyond this a car would be off its road
    EXPECT_GT(moved, 8 * 30 * 4.f);
}

}  // namespace
}  // namespace trafficcars_test
