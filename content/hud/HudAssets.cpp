/*
 * Ties the HUD's asset names to the code that makes each picture, sound and prefab. Callers run
 * registerHudAssets first and then load by name; rankPictures and noFuelNotice do both steps
 * themselves. The function can be called from every builder because it returns at once when the
 * set is already there.
 */
#include <functional>
#include <string>

#include "content/hud/DashboardPictures.h"
#include "content/hud/FireworksSound.h"
#include "content/hud/Hud.h"
#include "content/hud/HudPrefabs.h"
#include "content/hud/PopupPictures.h"
#include "content/hud/RankBadges.h"
#include "engine/audio/ClipSynth.h"
#include "engine/render/Texture.h"
#include "engine/scene/Assets.h"

namespace content {

namespace {

// Drawn on first use and kept: a picture is made once per process, not per scene.
void picture(const std::string& path, std::function<eng::Image()> draw) {
    // The callable is captured by value, since the parameter is gone by the time the picture is
    // drawn.
    eng::Assets::registerResource<eng::Texture>(path, [draw] {
        return eng::Texture::drawn(draw, {eng::TextureFilter::Linear, eng::TextureWrap::Clamp, true});
    });
}

}  // namespace

// Used for registering and for loading, so the two cannot drift apart: index 7 gives "img/rank7"
// in both.
std::string rankPicturePath(int index) { return "img/rank" + std::to_string(index); }

void registerHudAssets() {
    // Tests only the name registered last, so an addition belongs above that line.
    if (eng::Assets::exists(kAchievementAsset)) return;
    using namespace DashboardPictures;
    // The lambdas are needed because a default argument is not part of a function's type:
    // speedPlate takes an int and would not fit a callable without parameters.
    picture(kPictureSpeedPlate, [] { return speedPlate(); });
    picture(kPictureFuelFrame, [] { return fuelGaugeFrame(); });
    picture(kPictureFuelFill, [] { return fuelGaugeFill(); });
    picture(kPictureRankButton, [] { return rankButton(false); });
    picture(kPictureRankButtonLit, [] { return rankButton(true); });
    // Each lambda keeps its own copy of i; a reference would dangle once the loop ends.
    for (int i = 0; i < kRankPictureCount; ++i) picture(rankPicturePath(i), [i] { return rankBadge(i); });

    using namespace hud;
    picture(kPicturePanelGold, [] { return PopupPictures::panel({1.f, 0.8f, 0.3f, 1}); });
    picture(kPicturePanelRed, [] { return PopupPictures::panel({1.f, 0.36f, 0.3f, 1}); });
    picture(kPictureButtonGold, [] { return PopupPictures::button({1.f, 0.78f, 0.25f, 1}, {0.82f, 0.45f, 0.05f, 1}); });
    picture(kPictureButtonBlue, [] { return PopupPictures::button({0.3f, 0.55f, 0.95f, 1}, {0.1f, 0.24f, 0.6f, 1}); });
    picture(kPictureStarIcon, [] { return PopupPictures::starIcon(); });
    picture(kPictureTrophy, [] { return PopupPictures::trophyIcon(); });
    picture(kPictureEmptyTank, [] { return PopupPictures::emptyTankIcon(); });
    eng::Assets::registerResource<eng::AudioClip>(kSoundFireworks, [] { return synthFireworks(); });
    eng::Assets::registerResource<eng::AudioClip>(kSoundStarPickup, [] { return eng::synthStarPickup(); });

    // These builders load pictures and sounds by the names registered above; buildStarBurst, for
    // one, asks for kSoundStarPickup.
    eng::Assets::registerPrefab(kFindBonusAsset, buildFindBonusPopup);
    eng::Assets::registerPrefab(kStarBurstAsset, buildStarBurst);
    eng::Assets::registerPrefab(kNoFuelAsset, buildNoFuelNotice);
    eng::Assets::registerPrefab(kAchievementAsset, buildAchievement);  // last: it marks the set as registered
}

std::vector<std::shared_ptr<eng::ui::Sprite>> rankPictures() {
    registerHudAssets();
    std::vector<std::shared_ptr<eng::ui::Sprite>> sprites;
    // The position in the list is the rank index, so the order must stay as it is.
    for (int i = 0; i < kRankPictureCount; ++i)
        sprites.push_back(eng::ui::Sprite::whole(eng::Assets::Load<eng::Texture>(rankPicturePath(i))));
    return sprites;
}

std::shared_ptr<eng::Prefab> noFuelNotice() {
    registerHudAssets();
    return eng::Assets::LoadPrefab(kNoFuelAsset);
}

}  // namespace content
