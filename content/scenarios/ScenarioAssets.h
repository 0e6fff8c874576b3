#pragma once
// The mission assets of the go-to calls, cone courses and reach-speed
// challenges, one per place of the city, registered as "mission/M<n>-prefab".
#include <string>

#include "content/scenarios/ScenarioPlans.h"

namespace eng {
class GameObject;
}

namespace content {

void registerScenarioAssets();

// Builders of one asset each (the registered prefabs call these).
eng::GameObject* buildGoToMission(const GoToPlan& plan);
eng::GameObject* buildConeCourse(const CoursePlan& plan);
eng::GameObject* buildSpeedChallenge(const SpeedPlan& plan);

// Why a built course's finish would not hold the player to the rings (the
// marker missing, not on the finish volume, or armed from the start); empty
// when it is sound.
std::string courseFinishFault(eng::GameObject* assetRoot);

}  // namespace content
