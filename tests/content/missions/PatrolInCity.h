#pragma once
// Puts the dispatcher and the offer panel into the loaded city unless the
// city's own builder already did.
#include "content/freeflight/CityLayoutCache.h"
#include "content/missions/MissionAssets.h"
#include "content/missions/OfferPanelBuilder.h"
#include "content/missions/PatrolBuilder.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"

namespace patrol_city_test {

inline void addPatrolToCity() {
    if (eng::GameObject::FindIncludingInactive(content::kPatrolObject)) return;
    eng::Runtime::Batch batch;
    content::ensureMissionAssets();
    content::buildOfferPanel();
    content::buildPatrol(content::cityLayout());
}

}  // namespace patrol_city_test
