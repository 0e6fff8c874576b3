#include "content/scenarios/ScenarioAssets.h"

#include "content/freeflight/CityLayoutCache.h"
#include "engine/scene/Assets.h"

namespace content {

void registerScenarioAssets() {
    // Plans are read when a call is launched: the city is generated once per
    // process and shared with the scene.
    const ScenarioPlans plans = planScenarios(cityLayout());
    for (const GoToPlan& p : plans.goTo) eng::Assets::registerPrefab(scenarioAssetPath(p.prefabId), [p] { return buildGoToMission(p); });
    for (const CoursePlan& p : plans.courses) eng::Assets::registerPrefab(scenarioAssetPath(p.prefabId), [p] { return buildConeCourse(p); });
    for (const SpeedPlan& p : plans.speeds) eng::Assets::registerPrefab(scenarioAssetPath(p.prefabId), [p] { return buildSpeedChallenge(p); });
}

}  // namespace content
