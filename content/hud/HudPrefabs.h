#pragma once
// Builders of the HUD's prefabs, registered as named assets by HudAssets.cpp.
// Each builds its objects and returns the root.
namespace eng {
class GameObject;
}

namespace content::hud {

eng::GameObject* buildFindBonusPopup();  // "hud/FindBonus"
eng::GameObject* buildStarBurst();       // "fx/StarBurst"
eng::GameObject* buildAchievement();     // "Achievement"
eng::GameObject* buildNoFuelNotice();    // "hud/NoFuel"

// Picture names used by the prefabs.
inline constexpr const char* kPicturePanelGold = "img/hud/panelGold";
inline constexpr const char* kPicturePanelRed = "img/hud/panelRed";
inline constexpr const char* kPictureButtonGold = "img/hud/buttonGold";
inline constexpr const char* kPictureButtonBlue = "img/hud/buttonBlue";
inline constexpr const char* kPictureStarIcon = "img/hud/starIcon";
inline constexpr const char* kPictureTrophy = "img/hud/trophy";
inline constexpr const char* kPictureEmptyTank = "img/hud/emptyTank";
inline constexpr const char* kSoundFireworks = "sound/fireworks";
inline constexpr const char* kSoundStarPickup = "sound/star-pickup";

}  // namespace content::hud
