#pragma once
// The city's dispatcher "Patrol" with its calls below it, grouped by type at
// the city's mission places, the arrest causes with their roof-beacon
// materials, and one minimap marker (StartMission) per call place below
// "Missions". Build it once the city, its traffic and "Missions" exist.
#include "content/city/CityLayout.h"

namespace content {

void buildPatrol(const city::CityLayout& city);

inline constexpr const char* kPatrolObject = "Patrol";

}  // namespace content
