#pragma once
// Render and collision layers of the city. Traffic cars' ground probe and the
// player's shadow probe hit exactly these four; layer 8 is the player's car
// and nothing in the city may use it.
namespace city {

enum class SceneryLayer : int {
    Ground = 9,   // terrain, roads, sidewalks, bridges, tunnel floor
    Small = 13,   // props, street lights, signs, small trees
    Medium = 14,  // houses, trees, low buildings, walls
    Large = 15,   // towers and large buildings
};

inline constexpr int layerIndex(SceneryLayer l) { return static_cast<int>(l); }

}  // namespace city
