#pragma once
// The minimap on "MapButton": its pictures as named assets and the fitting of
// `MapGui` with them, its sound and its skin styles. The map picture itself is
// the city's "img/minimap", made once per process from the city's layout.
namespace eng {
class GameObject;
}

namespace content {

inline constexpr const char* kPictureMapArrow = "img/map/arrow";
inline constexpr const char* kPictureMapBadge = "img/map/badge";
inline constexpr const char* kPictureMapFrame = "img/map/frame";
inline constexpr const char* kPictureCityMap = "img/minimap";
// Skin styles: the markers' numbers and the nine-slice frame around the map.
inline constexpr const char* kStyleMapNumber = "GameLabelMission";
inline constexpr const char* kStyleMapFrame = "MiniMapFrame";

// Registers the pictures above (but the city map) and the styles in "MainGui". Safe to call again.
void registerMinimapAssets();
// Adds the minimap to the map button's object, after its `GuiButtonRect`.
// Loading the city map here makes it before the first tap can ask for it.
void addMinimap(eng::GameObject* mapButton);

}  // namespace content
