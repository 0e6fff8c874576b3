// Simulated minutes of the city: the player's stand-in on an autopilot along
// the roads and the traffic manager's eight cars around it, with physics.
// One minute by default; GAME_SOAK_MINUTES=10 runs the full soak.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>

#include "game/traffic/TrafficCarAI.h"
#include "packages/traffic/LaneFollower.h"
#include "packages/traffic/Polyline.h"
#include "tests/content/trafficcars/CityTrafficFixture.h"

namespace trafficcars_test {
namespace {

float soakMinutes() {
    const char* text = std::getenv("GAME_SOAK_MINUTES");
    if (!text || !*text) return 1.f;
    char* end = nullptr;
    float m = std::strtof(text, &end);
    if (end == text || !std::isfinite(m) || m <= 0.f) return 1.f;
    return std::min(m, 60.f);
}

// Drives the player's stand-in along the lanes like a careful driver: the
// lane follower on the traffic's own occupancy, a simple bicycle model.
class Autopilot {
public:
    Autopilot(const traffic::LaneGraph& graph, eng::GameObject* car, const traffic::LanePosition& start)
        : graph_(graph), car_(car), follower_(graph, TrafficManager::kPlayerOccupancyId, 4242) {
        follower_.place(start.lane, start.along);
        position_ = start.point;
        yaw_ = std::atan2(start.direction.x, start.direction.z) * eng::kRad2Deg;
        apply();
    }

    void step(const traffic::LaneOccupancy& occupancy, float time, float dt) {
        traffic::DriveCommand c = follower_.update({position_, yaw_}, speed_, occupancy, time);
        float accel = c.throttle * 3.5f - c.brake * 7.f - 0.02f * speed_;
        speed_ = std::max(0.f, speed_ + accel * dt);
        float wheel = std::clamp(c.steering, -1.f, 1.f) * 35.f * eng::kDeg2Rad;
        yaw_ += speed_ / 2.7f * std::tan(wheel) * dt * eng::kRad2Deg;
        float y = yaw_ * eng::kDeg2Rad;
        position_ += eng::Vec3{std::sin(y), 0, std::cos(y)} * (speed_ * dt);
        if (follower_.lane() >= 0) position_.y = graph_.pointAt(follower_.lane(), follower_.along()).y;
        apply();
    }
    const eng::Vec3& position() const { return position_; }

private:
    void apply() {
        car_->transform().setPosition(position_);
        car_->transform().setEulerAngles({0, yaw_, 0});
    }
    const traffic::LaneGraph& graph_;
    eng::GameObject* car_;
    traffic::LaneFollower follower_;
    eng::Vec3 position_{};
    float yaw_ = 0, speed_ = 0;
};

class TrafficSoak : public CityTrafficFixture {};

TEST_F(TrafficSoak, CityTrafficKeepsMovingInsideTheWorld) {
    const city::CityLayout& c = sharedCity();
    const float duration = soakMinutes() * 60.f, dt = eng::Time::fixedDeltaTime;
    auto start = c.lanes.nearest(c.places.spawnPoints.front().position, 3.f, true);
    ASSERT_TRUE(start.has_value());
    eng::GameObject* player = makePlayer(start->point, 0);
    Autopilot autopilot(c.lanes, player, *start);
    TrafficManager* tm = makeTraffic(8, 91);

    struct Watch {
        eng::Vec3 last{};
        float stoppedFor = 0;
        bool wasReal = false;
    };
    std::map<const TSSimpleCar*, Watch> watched;
    double speedSum = 0;
    long samples = 0;
    float longestStop = 0, playerTravel = 0;
    int crashed = 0, wentReal = 0;
    for (float t = 0; t < duration; t += dt) {
        const eng::Vec3 before = autopilot.position();
        autopilot.step(tm->occupancy(), eng::Time::time(), dt);
        playerTravel += traffic::horizontalDistance(before, autopilot.position());
        frames(1);
        for (TSSimpleCar* car : tm->liveCars()) {
            const eng::Vec3 p = car->transform().position();
            ASSERT_TRUE(finite(p)) << "car " << car->trafficAI->ID << " at " << t << " s";
            ASSERT_LE(std::abs(p.x), c.worldHalfSize);
            ASSERT_LE(std::abs(p.z), c.worldHalfSize);
            // Roads lie between 27 m (the tunnel) and 41 m; below 0 a car fell through.
            ASSERT_GT(p.y, 0.f) << "car " << car->trafficAI->ID << " fell at " << t << " s";
            auto [it, fresh] = watched.try_emplace(car, Watch{p});
            Watch& w = it->second;
            if (!fresh && traffic::horizontalDistance(w.last, p) > 30.f) w = Watch{p};  // recycled: a new life
            w.last = p;
            w.stoppedFor = car->mySpeed < 0.5f ? w.stoppedFor + dt : 0.f;
            longestStop = std::max(longestStop, w.stoppedFor);
            if (!car->superSimplePhysics && !w.wasReal) ++wentReal;
            w.wasReal = !car->superSimplePhysics;
            speedSum += car->mySpeed;
            ++samples;
        }
    }
    for (auto& [car, w] : watched) crashed += car->crashed;
    ASSERT_GT(samples, 0);
    const double average = speedSum / double(samples);
    std::printf("soak %.0f s: average traffic speed %.1f m/s, longest stop %.1f s, %d switches to real, "
                "%d crashed, player drove %.0f m\n",
                duration, average, longestStop, wentReal, crashed, playerTravel);
    EXPECT_GT(average, 4.0);
    EXPECT_LT(longestStop, 60.f);
    EXPECT_GT(playerTravel, duration * 3.f);
    EXPECT_EQ(tm->liveCars().size(), 8u);
}

}  // namespace
}  // namespace trafficcars_test
