#pragma once
// Pictures of the consent screen and the menu, drawn in code and registered
// as named assets: the two backdrops, the white shapes that buttons and
// panels tint, the game's badge and the small icons.
#include <memory>

#include "engine/ui/retained/Sprite.h"

namespace content::menupictures {

inline constexpr const char* kBackdropCity = "menu/backdrop-city";    // night skyline with patrol lights
inline constexpr const char* kBackdropPlain = "menu/backdrop-plain";  // dark blue, for the quieter screens
inline constexpr const char* kRoundedBox = "menu/rounded-box";        // white, sliced: buttons and panels
inline constexpr const char* kRoundedFrame = "menu/rounded-frame";    // white outline, sliced
inline constexpr const char* kBadge = "menu/badge";                   // the game's police badge
inline constexpr const char* kCoin = "menu/coin";
inline constexpr const char* kRoad = "menu/road";
inline constexpr const char* kGauge = "menu/gauge";
inline constexpr const char* kCheck = "menu/check";

// Once per process (again after the asset registry was cleared).
void registerMenuPictures();

// The named picture as a sprite; sliced pictures come with their border.
std::shared_ptr<eng::ui::Sprite> sprite(const char* name);

}  // namespace content::menupictures
