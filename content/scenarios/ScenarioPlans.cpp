/*
 * Turns the city's places into plain plans that hold asset numbers and world positions, without
 * creating scene objects. planScenarios() numbers and fills the plans; placementFaults() later
 * walks the same plans and tests their points against buildings, river and ground surface,
 * returning text instead of stopping at the first problem.
 */
#include "content/scenarios/ScenarioPlans.h"

#include <algorithm>
#include <cmath>

#include "content/city/PlacePlanner.h"

namespace content {

namespace {

using eng::Vec3;

Vec3 onGround(const city::CityLayout& city, Vec3 p) {
    p.y = city.terrain.height(p.x, p.z);
    return p;
}

// Unit vector on the ground for a yaw: 0 degrees points along +Z and 90 along +X.
Vec3 headingOf(float yawDegrees) {
    const float a = yawDegrees * eng::kDeg2Rad;
    return {std::sin(a), 0, std::cos(a)};
}

CoursePlan planCourse(const city::CityLayout& city, const city::ConeCourse& c, int index) {
    CoursePlan p;
    p.prefabId = kConeCourseAssetBase + index;
    p.area = c.area;
    p.start = c.start;
    for (const Vec3& cone : c.cones) p.cones.push_back(onGround(city, cone));
    for (city::SpawnPoint gate : c.checkpoints) {
        gate.position = onGround(city, gate.position);
        p.gates.push_back(gate);
    }
    // The finish is laid out along the start's heading, not that of the last gate, so it suits a
    // course whose rings end in the direction it began.
    const Vec3 axis = headingOf(c.start.yawDegrees);
    // Stars halfway between rings, on the line a clean run takes.
    for (std::size_t i = 0; i + 1 < p.gates.size(); i += 2)
        p.stars.push_back(onGround(city, (p.gates[i].position + p.gates[i + 1].position) * 0.5f));
    // Without gates the finish falls 9 m ahead of the start instead.
    const Vec3 last = p.gates.empty() ? c.start.position : p.gates.back().position;
    p.finish = onGround(city, last + axis * 9.f);
    p.finishYaw = c.start.yawDegrees;
    return p;
}

struct Piece {
    std::string what;
    Vec3 at;
};

// Runs the tests independently, so one piece can add up to three lines. A point over the river
// passes if it is more than half a metre above the water surface. Grass counts as a fault only
// when paved is set, which the caller does for cone courses.
void checkPiece(const city::CityLayout& city, const std::string& asset, const Piece& piece, bool paved,
                std::vector<std::string>& faults) {
    const Vec3& p = piece.at;
    const auto where = [&] {
        return asset + " " + piece.what + " at (" + std::to_string(int(std::lround(p.x))) + ", " +
               std::to_string(int(std::lround(p.z))) + ")";
    };
    if (city::insideBuilding(city.scenery, p, 0.5f)) faults.push_back(where() + " stands in a building");
    if (city.river.inWater(p.x, p.z) && p.y <= city.river.surfaceHeight + 0.5f) faults.push_back(where() + " lies under water");
    if (paved && city.terrain.surfaceAt(p.x, p.z) == city::SurfaceLayer::Grass) faults.push_back(where() + " is on the grass");
}

}  // namespace

float speedGoalFor(float straightLength) { return straightLength >= 900.f ? 170.f : 150.f; }

std::string scenarioAssetPath(int prefabId) { return "mission/M" + std::to_string(prefabId) + "-prefab"; }

ScenarioPlans planScenarios(const city::CityLayout& city) {
    ScenarioPlans plans;
    const auto& places = city.places;
    // Caps each kind so its numbers can't run into the next range: with 13 go-to targets only the
    // first ten are planned, as 10 to 19.
    const auto count = [](std::size_t n) { return std::min(n, std::size_t(kAssetsPerKind)); };
    for (std::size_t i = 0; i < count(places.goToTargets.size()); ++i)
        plans.goTo.push_back({kGoToAssetBase + int(i), onGround(city, places.goToTargets[i].position), places.goToTargets[i].district});
    for (std::size_t i = 0; i < count(places.coneCourses.size()); ++i) plans.courses.push_back(planCourse(city, places.coneCourses[i], int(i)));
    for (std::size_t i = 0; i < count(places.speedStraights.size()); ++i) {
        const city::SpeedStraight& s = places.speedStraights[i];
        plans.speeds.push_back({kSpeedAssetBase + int(i), s.start, s.end, s.length, speedGoalFor(s.length)});
    }
    return plans;
}

std::vector<std::string> placementFaults(const city::CityLayout& city, const ScenarioPlans& plans) {
    std::vector<std::string> faults;
    for (const GoToPlan& g : plans.goTo)
        checkPiece(city, scenarioAssetPath(g.prefabId), {"destination", g.destination}, false, faults);
    for (const CoursePlan& c : plans.courses) {
        const std::string asset = scenarioAssetPath(c.prefabId);
        std::vector<Piece> pieces{{"start", c.start.position}, {"finish", c.finish}};
        for (const Vec3& v : c.cones) pieces.push_back({"cone", v});
        for (const auto& g : c.gates) pieces.push_back({"checkpoint", g.position});
        for (const Vec3& v : c.stars) pieces.push_back({"star", v});
        for (const Piece& piece : pieces) checkPiece(city, asset, piece, true, faults);
    }
    for (const SpeedPlan& s : plans.speeds) {
        const std::string asset = scenarioAssetPath(s.prefabId);
        // The whole straight is driven flat out: every 10 m of it must be clear.
        const Vec3 from = s.start.position, to = s.end;
        const float length = std::hypot(to.x - from.x, to.z - from.z);
        // Rounding down makes the real spacing a little wider than 10 m: 95 m gives 9 steps of
        // about 10.6 m, so ten points. At least one step avoids dividing by zero on a very short
        // straight and still tests both ends.
        const int steps = std::max(1, int(length / 10.f));
        for (int k = 0; k <= steps; ++k) {
            // The height is looked up again at each point, since a line between the two ends would
            // not follow the terrain.
            const Vec3 p = onGround(city, from + (to - from) * (float(k) / float(steps)));
            checkPiece(city, asset, {"straight", p}, false, faults);
        }
    }
    return faults;
}

}  // namespace content
