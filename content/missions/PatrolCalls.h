#pragma once
// The patrol calls of the city as data: one record per call, placed at the
// city's mission places, and the order the dispatcher offers them in. The
// texts and rewards are written for this city's distances (the playable
// square is 2.5 km across, a go-to call from the centre to its edge is about
// 1.2 km).
#include <string>
#include <vector>

#include "content/city/CityLayout.h"
#include "engine/core/Math.h"
#include "game/core/Config.h"

namespace content {

// First scenario numbers of each kind of call (see PatrolCall::prefab).
constexpr int kArrestScenario = 1;
constexpr int kGoToScenarios = 10;
constexpr int kEscortScenarios = 20;
constexpr int kConeScenarios = 30;
constexpr int kSpeedScenarios = 40;

struct PatrolCall {
    int id = 0;
    // Its scenario, the asset "mission/M<prefab>-prefab": arrests share 1; a
    // go-to target, escort route, cone course or speed straight of the city's
    // places has 10, 20, 30 or 40 + its index there.
    int prefab = 0;
    Config::MissionType type = Config::MissionType::Arrest;
    std::string title;      // the call's heading
    std::string objective;  // the objective line of the mission panels
    std::string message;    // typed out on the offer panel (arrests get theirs when offered)
    int coins = 0;          // reward of a non-arrest call
    bool traffic = true;    // traffic stays during the call
    float speedCap = 0;     // true km/h, 0: none
    float timeleft = 0;     // seconds (go-to calls get theirs from the distance when offered)
    eng::Vec3 position{0, 0, 0};
    float yaw = 0;
    bool onMap = false;     // a place the minimap marks (arrests happen wherever the suspect drives)
};

// Every call of the city, ids from 1 in this list's order.
std::vector<PatrolCall> patrolCalls(const city::CityLayout& city);
// The offering order: the call types taking turns, arrests most often.
std::vector<int> patrolOrder(const std::vector<PatrolCall>& calls);

struct ArrestCauseEntry {
    const char* text;  // shown in the call
    eng::Color beacon; // colour of the suspect's roof beacon
};
// The causes an arrest call may name, with one roof-beacon colour each.
const std::vector<ArrestCauseEntry>& arrestCauses();

// The shown name of a district of the generated city in the current language ("North-East" -> "东北区").
std::string districtName(const std::string& district);

}  // namespace content
