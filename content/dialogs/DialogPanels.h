#pragma once
// The builders of the dialog panels, one file each, and what they share.
// Each panel is built shown, under the dialog canvas; the dialog manager
// hides them all once the scene has set up.
#include <functional>
#include <memory>

#include "engine/scene/Assets.h"
#include "engine/scene/GameObject.h"

class ManageDialog;
class ManageMission;
namespace eng {
class AudioSource;
}

namespace content::dialogs {

struct DialogSounds {
    eng::AudioSource* win = nullptr;
    eng::AudioSource* star = nullptr;
    eng::AudioSource* coins = nullptr;
    eng::AudioSource* rankUp = nullptr;
    eng::AudioSource* lost = nullptr;
};

struct DialogContext {
    eng::GameObject* canvas = nullptr;
    DialogSounds sounds;
    // The manager is added after the panels (see Dialogs.cpp); buttons reach
    // it through this once it exists.
    std::shared_ptr<eng::Ref<ManageDialog>> manager;

    // A button action with the shared click sound.
    std::function<void()> clicked(std::function<void()> action) const;
    // A button action on the city's mission lifecycle (no click of its own).
    std::function<void()> onMissions(void (ManageMission::*operation)()) const;
};

eng::GameObject* BuildLoadingMissionBox(const DialogContext& ctx);
eng::GameObject* BuildWinBox(const DialogContext& ctx);
eng::GameObject* BuildLostBox(const DialogContext& ctx);
eng::GameObject* BuildPauseBox(const DialogContext& ctx);
eng::GameObject* BuildSlowFrameBox(const DialogContext& ctx);
eng::GameObject* BuildMissionsBox(const DialogContext& ctx);

// The coins that fly up from the win dialog's balance ("AddCoinsObj").
eng::GameObject* BuildCoinBurst();
// The overlay laid over an interstitial advert.
eng::GameObject* BuildLoadingAdsOverlay();

}  // namespace content::dialogs
