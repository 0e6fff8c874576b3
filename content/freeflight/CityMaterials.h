#pragma once
// The handful of materials the whole city is drawn with. Colour lives in the
// vertices, so one material serves every wall, roof, road and tree, and the
// tiles of the map batch into few draw calls.
#include <memory>

#include "engine/render/Material.h"

namespace content {

struct CityMaterials {
    std::shared_ptr<eng::Material> plain;    // vertex colours: ground, roads, roofs, trees, street furniture
    std::shared_ptr<eng::Material> facade;   // the window atlas, tinted by the wall colour in the vertices
    std::shared_ptr<eng::Material> water;    // the river surface, blended
    std::shared_ptr<eng::Material> lamp;     // glowing lamp glass (street lights), not lit by the sun
    std::shared_ptr<eng::Material> signalRed, signalGreen, signalOff;  // traffic light lenses
    std::shared_ptr<eng::Material> boundary; // the see-through wall shown outside the playable square
};

// Fresh materials on the shared pictures (registerCityAssets must have run).
CityMaterials makeCityMaterials();

// Facade atlas rows: one storey each, repeated across a wall by wrapping u.
enum class FacadeBand { Grid = 0, Bands, Curtain, Sparse, Shopfront, House, Planks, Blank };
inline constexpr int kFacadeBands = 8;
inline constexpr float kFacadeBayWidth = 4.f;  // metres of wall per picture width

}  // namespace content
