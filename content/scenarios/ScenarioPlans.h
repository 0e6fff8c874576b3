#pragma once
// Where each mission asset puts its pieces, worked out from the city's
// places before anything is built, so the builders and the placement check
// read the same points. Asset numbers: go-to calls 10 + i, cone courses
// 30 + i, reach-speed straights 40 + i (i: the place's index in the city).
#include <string>
#include <vector>

#include "content/city/CityLayout.h"

namespace content {

inline constexpr int kGoToAssetBase = 10;
inline constexpr int kConeCourseAssetBase = 30;
inline constexpr int kSpeedAssetBase = 40;
// Numbers of one kind stop before the next kind's base: places beyond the
// tenth of a kind get no asset.
inline constexpr int kAssetsPerKind = 10;

struct GoToPlan {
    int prefabId = 0;
    eng::Vec3 destination{};  // on the ground
    std::string district;
};

struct CoursePlan {
    int prefabId = 0;
    city::OrientedBox area;  // the open asphalt it is laid on
    city::SpawnPoint start;
    std::vector<eng::Vec3> cones;           // on the ground
    std::vector<city::SpawnPoint> gates;    // checkpoint rings in driving order
    std::vector<eng::Vec3> stars;           // on the ground
    eng::Vec3 finish{};
    float finishYaw = 0;
};

struct SpeedPlan {
    int prefabId = 0;
    city::SpawnPoint start;
    eng::Vec3 end{};
    float length = 0;
    float goalSpeed = 250;  // display km/h
};

// The goal a straight of this length can carry: what the police car reaches
// flat out with a quarter of the straight and a third of the time to spare.
// The car tops out near 190 on the display scale, so 250 is out of reach.
float speedGoalFor(float straightLength);

struct ScenarioPlans {
    std::vector<GoToPlan> goTo;
    std::vector<CoursePlan> courses;
    std::vector<SpeedPlan> speeds;
};

ScenarioPlans planScenarios(const city::CityLayout& city);

// One line per piece that stands in a building, lies under water, or (for a
// course) is off its paved ground; empty when every asset is sound.
std::vector<std::string> placementFaults(const city::CityLayout& city, const ScenarioPlans& plans);

// The asset path of a call: "mission/M<n>-prefab".
std::string scenarioAssetPath(int prefabId);

}  // namespace content
