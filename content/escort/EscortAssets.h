#pragma once
// The escort calls' assets "mission/M<20+i>-prefab", one per escort route of
// the city (city.places.escortRoutes[i]): the escorted car on its route with
// the brake zones before its sharp turns, the player's start behind it, the
// escort script and its panel.
namespace content {

void registerEscortAssets();
// The city plans up to this many escort routes (M20, M21, M22).
inline constexpr int kEscortRouteSlots = 3;
// The asset number of escort route i.
inline int escortPrefabId(int route) { return 20 + route; }

}  // namespace content
