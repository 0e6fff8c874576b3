#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>

#include "packages/traffic/LaneFollower.h"
#include "packages/traffic/Polyline.h"
#include "packages/traffic/TrafficSpawner.h"
#include "tests/content/city/CityFixture.h"
#include "tests/packages/traffic/KinematicCar.h"

namespace city {
namespace {

using traffic::testing::KinematicCar;
using city::testing::sharedCity;

struct Driven {
    std::unique_ptr<traffic::LaneFollower> follower;
    KinematicCar car;
    float stoppedFor = 0.f;
};

// Two car bodies (4.6 m x 1.9 m) overlap: separating axes of two yawed rectangles.
bool bodiesTouch(const KinematicCar& a, const KinematicCar& b) {
    auto axes = [](const KinematicCar& c) {
        float y = c.yawDegrees * eng::kDeg2Rad;
        return std::pair{eng::Vec2{std::sin(y), std::cos(y)}, eng::Vec2{std::cos(y), -std::sin(y)}};
    };
    auto [fa, ra] = axes(a);
    auto [fb, rb] = axes(b);
    const float halfLength = 2.3f, halfWidth = 0.95f;
    eng::Vec2 d{b.position.x - a.position.x, b.position.z - a.position.z};
    for (eng::Vec2 n : {fa, ra, fb, rb}) {
        float extentA = halfLength * std::abs(glm::dot(fa, n)) + halfWidth * std::abs(glm::dot(ra, n));
        float extentB = halfLength * std::abs(glm::dot(fb, n)) + halfWidth * std::abs(glm::dot(rb, n));
        if (std::abs(glm::dot(d, n)) > extentA + extentB) return false;
    }
    return true;
}

Driven placeCar(const CityLayout& c, int id, const traffic::LanePosition& at, float speed) {
    Driven d;
    d.follower = std::make_unique<traffic::LaneFollower>(c.lanes, id, 1000 + id);
    d.follower->place(at.lane, at.along);
    d.car.position = at.point;
    d.car.yawDegrees = std::atan2(at.direction.x, at.direction.z) * eng::kRad2Deg;
    d.car.speed = speed;
    return d;
}

// Ten simulated minutes of the city: the player's car on an autopilot along the roads and
// eight traffic cars kept around it by the spawner.
TEST(TrafficSoak, TenMinutesOfCityTrafficKeepMovingWithoutLeavingTheWorld) {
    const CityLayout& c = sharedCity();
    const float dt = 0.05f, duration = 600.f;
    const int playerId = 999;
    auto startLane = c.lanes.nearest(c.places.spawnPoints.front().position, 2.f, true);
    ASSERT_TRUE(startLane.has_value());
    Driven player = placeCar(c, playerId, *startLane, 0.f);
    traffic::TrafficSpawner spawner(c.lanes, {}, 77);
    std::map<int, Driven> traffic;
    traffic::LaneOccupancy occupancy;
    std::vector<traffic::CarOnLane> reports;

    double speedSum = 0;
    long speedSamples = 0;
    float longestStop = 0, playerTravel = 0;
    int spawned = 0, touches = 0;
    for (float t = 0; t < duration; t += dt) {
        if (std::fmod(t, 0.5f) < dt * 0.5f) {
            float yaw = player.car.yawDegrees * eng::kDeg2Rad;
            eng::Vec3 fwd{std::sin(yaw), 0, std::cos(yaw)};
            for (const auto& e : spawner.update(player.car.position, player.car.position - fwd * 8.f, fwd)) {
                if (e.kind == traffic::SpawnEventKind::Spawned) {
                    traffic[e.carId] = placeCar(c, e.carId, e.place, 6.f);
                    ++spawned;
                } else if (e.kind == traffic::SpawnEventKind::Despawned) {
                    traffic.erase(e.carId);
                }
            }
        }
        reports.clear();
        reports.push_back(player.follower->report(player.car.speed));
        for (auto& [id, d] : traffic) reports.push_back(d.follower->report(d.car.speed));
        occupancy.rebuild(c.lanes, reports);

        auto drive = [&](Driven& d) {
            traffic::DriveCommand cmd = d.follower->update(d.car.pose(), d.car.speed, occupancy, t);
            ASSERT_GE(cmd.throttle, 0.f);
            d.car.step(cmd, dt);
            ASSERT_TRUE(std::isfinite(d.car.position.x) && std::isfinite(d.car.position.y) && std::isfinite(d.car.position.z));
            ASSERT_LE(std::abs(d.car.position.x), c.worldHalfSize);
            ASSERT_LE(std::abs(d.car.position.z), c.worldHalfSize);
            d.stoppedFor = d.car.speed < 0.5f ? d.stoppedFor + dt : 0.f;
            longestStop = std::max(longestStop, d.stoppedFor);
        };
        eng::Vec3 before = player.car.position;
        drive(player);
        playerTravel += traffic::horizontalDistance(before, player.car.position);
        for (auto& [id, d] : traffic) {
            drive(d);
            spawner.setCarPosition(id, d.car.position);
            speedSum += d.car.speed;
            ++speedSamples;
        }
        for (auto a = traffic.begin(); a != traffic.end(); ++a) {
            touches += bodiesTouch(a->second.car, player.car);
            for (auto b = std::next(a); b != traffic.end(); ++b) touches += bodiesTouch(a->second.car, b->second.car);
        }
    }
    ASSERT_GT(speedSamples, 0);
    double average = speedSum / double(speedSamples);
    std::printf("soak: average traffic speed %.1f m/s, longest stop %.1f s, %d steps touching, %d spawned, player %.0f m\n",
                average, longestStop, touches, spawned, playerTravel);
    EXPECT_GT(average, 4.0);
    EXPECT_LT(longestStop, 60.f);
    EXPECT_GT(playerTravel, 3000.f);
    EXPECT_EQ(touches, 0);  // in the game any touch between two traffic cars crashes both
}

}  // namespace
}  // namespace city
