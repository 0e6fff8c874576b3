// A suspect flees through the city for a long while from a stand-in for the
// police car that keeps following it. It must never leave the playable
// square, end up inside a building or under the ground, stay stuck longer
// than its recovery takes, or crawl: its average speed stays above a floor.
// 60 s of game time here; scripts/soak-pursuit.sh runs 5 minutes
// (PURSUIT_SOAK_SECONDS) for several seeds (PURSUIT_SOAK_SEED, another
// suspect each); PURSUIT_SOAK_TRACE prints what the driver does.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

#include "content/city/PlacePlanner.h"
#include "content/pursuit/ArrestCheckpoints.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "game/traffic/ArrestAiController.h"
#include "tests/content/pursuit/CityChase.h"

namespace pursuit_test {
namespace {

using Status = Config::ArrestStatusType;

std::uint64_t soakSeed() {
    const char* s = std::getenv("PURSUIT_SOAK_SEED");
    return s ? std::uint64_t(std::atoll(s)) : 21;
}

float soakSeconds() {
    const char* s = std::getenv("PURSUIT_SOAK_SECONDS");
    return s ? std::max(10.f, float(std::atof(s))) : 60.f;
}

// Nothing under the car down to 3 m, but ground somewhere above it: it sank through.
bool belowTheGround(const eng::Vec3& p) {
    constexpr int kGround = 1 << 9;
    if (eng::Physics::Raycast(p + eng::Vec3(0, 1, 0), {0, -1, 0}, 4.f, kGround)) return false;
    return eng::Physics::Raycast(p, {0, 1, 0}, 80.f, kGround);
}

int grounded(const TSSimpleCar& car) {
    int n = 0;
    for (const auto* list : {&car.FrontWheels, &car.BackWheels})
        for (const auto& w : *list) n += w && w->isGrounded();
    return n;
}

// Fleeing floor: a suspect averages at least this over the soak (its cap is 76 km/h).
constexpr float kAverageFloorKmh = 20.f;
// The longest a suspect may make no headway: 1 s slow, 2 s backing up, 1.5 s turning, and some margin.
constexpr float kStuckLimit = 8.f;

TEST(ArrestFleeSoak, ASuspectFleesForMinutesWithoutLeavingTheStreets) {
    const float duration = soakSeconds();
    CityRun city(soakSeed());
    ASSERT_TRUE(content::wireArrestCheckpoints(CityRun::city()));
    TSSimpleCar* suspect = city.pickSuspect();
    ASSERT_NE(suspect, nullptr);
    eng::Ref<TSSimpleCar> car = suspect;
    Config::Step = Config::stepInGame;
    suspect->SetArrestStatus(Status::Run);
    GhostPlayer ghost(*city.player(), 35);

    const city::CityLayout& layout = CityRun::city();
    float travelled = 0, stuckFor = 0, worstStuck = 0, belowFor = 0, worstBelow = 0;
    int insideBuilding = 0, outside = 0;
    eng::Vec3 last = suspect->transform().position(), anchor = last;
    float sinceAnchor = 0;
    const int frames = int(duration / kFrame);
    const bool trace = std::getenv("PURSUIT_SOAK_TRACE") != nullptr;  // one line a second of what the driver does
    for (int f = 0; f < frames && car; ++f) {
        ghost.follow(*car->gameObject());
        city.rt.runFrames(1, kFrame);
        if (!car) break;
        const eng::Vec3 p = car->transform().position();
        travelled += glm::length(eng::Vec3(p.x - last.x, 0, p.z - last.z));
        last = p;
        // Headway: how far from where it was a while ago.
        sinceAnchor += kFrame;
        if (glm::length(p - anchor) > 3.f) {
            anchor = p;
            sinceAnchor = 0;
        }
        stuckFor = sinceAnchor;
        worstStuck = std::max(worstStuck, stuckFor);
        if (trace && f % 15 == 0) {
            const ArrestAiController* d = car->arrestAI.get();
            const AITargetOne* cp = d->currentCheckpoint.get();
            const eng::Vec3 c = cp ? cp->transform().position() : p;
            std::printf("t %5.1f at (%6.0f %5.1f %6.0f) %5.1f km/h dir %+.0f steer %+.2f (wants %+.2f) rays %+.2f%s coef %.2f "
                        "cp (%4.0f %4.0f) at %3.0f m, bearing %+4.0f, reset %.1f, wheels down %d, motor %.0f, up %.2f\n",
                        double(f * kFrame), double(p.x), double(p.y), double(p.z), double(d->Speed), double(d->gasDirection),
                        double(d->driveSteer), double(d->steerInput), double(d->rayInput), d->raycasting ? "*" : " ",
                        double(d->coefMaxSpeed), double(c.x), double(c.z), double(glm::length(c - p)),
                        double(d->myParam2Point.angleXZ), double(d->resetTime), grounded(*car), double(car->BackWheels[0]->motorTorque),
                        double(car->transform().up().y));
        }
        if (f % 15 == 0) {
            if (std::max(std::abs(p.x), std::abs(p.z)) > layout.boundaryHalfSize) ++outside;
            if (city::insideBuilding(layout.scenery, p, -0.5f)) ++insideBuilding;
            belowFor = belowTheGround(p) ? belowFor + 15 * kFrame : 0.f;
            worstBelow = std::max(worstBelow, belowFor);
        }
    }
    ASSERT_TRUE(car) << "the suspect was removed during the chase";
    const float averageKmh = travelled / duration * 3.6f;
    std::printf("fled %.0f s: %.0f m, average %.1f km/h (floor %.0f), longest without headway %.1f s (limit %.0f),\n"
                "  %d samples outside the square, %d inside a building, longest under the ground %.1f s, righted %d times,\n"
                "  put back on the road %d times,\n"
                "  %s, ends at (%.0f, %.1f, %.0f)\n",
                double(duration), double(travelled), double(averageKmh), double(kAverageFloorKmh), double(worstStuck),
                double(kStuckLimit), outside, insideBuilding, double(worstBelow), car->arrestAI->timesRighted(), car->arrestAI->timesUnwedged(),
                car->arrestAI->isInWater() ? "in the river" : "on dry land", double(last.x), double(last.y), double(last.z));
    EXPECT_EQ(outside, 0);
    EXPECT_EQ(insideBuilding, 0);
    EXPECT_LT(worstBelow, 1.f);
    EXPECT_FALSE(city::insideBuilding(layout.scenery, last, -0.5f));
    if (!car->arrestAI->isInWater()) {
        // A suspect that drove into the river ends there (a win for the police): no headway after that is fine.
        EXPECT_LE(worstStuck, kStuckLimit);
        EXPECT_GT(averageKmh, kAverageFloorKmh);
    }
}

}  // namespace
}  // namespace pursuit_test
