#pragma once
// The city's HUD content: the dashboard, the bonus stars with their popup
// and burst, the achievement celebration, the empty-tank notice and the rank
// badges. Every builder registers the HUD's named assets on first use.
#include <memory>
#include <vector>

#include "engine/scene/Assets.h"
#include "engine/ui/retained/Sprite.h"

namespace city {
struct CityLayout;
}

namespace content {

// Named assets: the dashboard and badge pictures, the popup, the burst, the
// notice, the celebration ("Achievement") and their sounds. Safe to call again.
void registerHudAssets();

// The dashboard ("ToolBoard"), under the driving controls so it shows and
// hides with them. Call after the controls are built.
void buildDashboard();
// "MainStars" with one star per bonus-star place of the city.
void buildStars(const city::CityLayout& city);
// The notice shown the moment the tank runs empty; it removes itself.
std::shared_ptr<eng::Prefab> noFuelNotice();
// The 13 rank pictures: entry 0 no rank yet, entries 1-12 the ranks from the lowest.
std::vector<std::shared_ptr<eng::ui::Sprite>> rankPictures();

// Asset names.
inline constexpr const char* kAchievementAsset = "Achievement";
inline constexpr const char* kStarBurstAsset = "fx/StarBurst";
inline constexpr const char* kFindBonusAsset = "hud/FindBonus";
inline constexpr const char* kNoFuelAsset = "hud/NoFuel";
inline constexpr const char* kPictureSpeedPlate = "img/hud/speedPlate";
inline constexpr const char* kPictureFuelFrame = "img/hud/fuelFrame";
inline constexpr const char* kPictureFuelFill = "img/hud/fuelFill";
inline constexpr const char* kPictureRankButton = "img/hud/rankButton";
inline constexpr const char* kPictureRankButtonLit = "img/hud/rankButtonLit";
// "img/rank0" ... "img/rank12".
std::string rankPicturePath(int index);

}  // namespace content
