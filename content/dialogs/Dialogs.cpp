#include "content/dialogs/Dialogs.h"

#include <algorithm>

#include "content/dialogs/DialogPanels.h"
#include "content/dialogs/DialogWidgets.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/ClipSynth.h"
#include "engine/scene/Assets.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"
#include "engine/ui/retained/Canvas.h"
#include "game/core/Config.h"
#include "game/core/UIActive.h"
#include "game/missions/ManageMission.h"
#include "game/missions/dialogs/ManageDialog.h"

namespace content {

namespace dialogs {

std::function<void()> DialogContext::clicked(std::function<void()> action) const {
    return [manager = manager, action = std::move(action)] {
        if (ManageDialog* d = manager->get()) d->playClick();
        if (action) action();
    };
}

std::function<void()> DialogContext::onMissions(void (ManageMission::*operation)()) const {
    return [operation] {
        if (ManageMission* missions = Config::myMissionManager.get()) (missions->*operation)();
    };
}

}  // namespace dialogs

namespace {

using eng::GameObject;

constexpr float kVirtualWidth = 800.f, kVirtualHeight = 480.f;
constexpr int kDialogSortOrder = 50;  // over the driving controls and the offer panel

eng::AudioSource* sound(GameObject* parent, const char* name, std::shared_ptr<eng::AudioClip> clip, float volume,
                        float pitch = 1.f) {
    auto* s = GameObject::Create(name, parent)->AddComponent<eng::AudioSource>();
    s->clip = std::move(clip);
    s->playOnAwake = false;
    s->spatialBlend = 0.f;
    s->volume = volume;
    s->pitch = pitch;
    return s;
}

// The dialogs' sounds sit beside the canvas, not on the panels: a panel is
// still hidden when its sound plays.
dialogs::DialogSounds buildSounds(GameObject* manager) {
    GameObject* group = GameObject::Create("DialogSounds", manager);
    dialogs::DialogSounds s;
    s.win = sound(group, "AudioWin", eng::synthWinFanfare(), 0.9f);
    s.star = sound(group, "AudioStar", eng::synthStarPickup(), 0.8f);
    s.coins = sound(group, "AudioCoins", eng::synthCoins(), 0.8f);
    s.rankUp = sound(group, "AudioRankUp", eng::synthStarPickup(), 0.9f, 1.5f);
    s.lost = sound(group, "AudioLost", eng::synthAlarmBell(), 0.5f);
    return s;
}

}  // namespace

void registerDialogAssets() {
    dialogs::RegisterDialogPictures();
    if (!eng::Assets::exists("LoadingAds")) eng::Assets::registerPrefab("LoadingAds", dialogs::BuildLoadingAdsOverlay);
    if (!eng::Assets::exists("AddCoinsObj")) eng::Assets::registerPrefab("AddCoinsObj", dialogs::BuildCoinBurst);
}

void buildDialogs() {
    registerDialogAssets();
    eng::Runtime::Batch batch;  // every behaviour sets up once the whole canvas exists
    GameObject* manager = GameObject::Create("GuiManager");
    dialogs::DialogContext ctx;
    ctx.manager = std::make_shared<eng::Ref<ManageDialog>>();
    ctx.sounds = buildSounds(manager);

    GameObject* canvasObject = GameObject::Create("CanvasDialogs", manager);
    auto* canvas = canvasObject->AddComponent<eng::ui::Canvas>();
    // The whole 800 x 480 virtual screen fits on every screen shape, also after a resize.
    canvas->referenceResolution = {kVirtualWidth, kVirtualHeight};
    canvas->fitReference = true;
    canvas->sortingOrder = kDialogSortOrder;
    ctx.canvas = canvasObject;

    GameObject* loading = dialogs::BuildLoadingMissionBox(ctx);
    GameObject* win = dialogs::BuildWinBox(ctx);
    GameObject* lost = dialogs::BuildLostBox(ctx);
    GameObject* pause = dialogs::BuildPauseBox(ctx);
    GameObject* slowFrame = dialogs::BuildSlowFrameBox(ctx);
    GameObject* missions = dialogs::BuildMissionsBox(ctx);

    // Added after every panel's behaviour, so that those set up (their
    // Awake) while shown, before the manager hides them in its own.
    auto* dialogsManager = manager->AddComponent<ManageDialog>();
    dialogsManager->Canvas = canvasObject;
    dialogsManager->PauseUI = pause;
    dialogsManager->WinUI = win;
    dialogsManager->LostUI = lost;
    dialogsManager->LoadingMission = loading;
    dialogsManager->PauseLowFpsUI = slowFrame;
    dialogsManager->MissionsUI = missions;
    *ctx.manager = dialogsManager;
    // Added last: the canvas is hidden by then, so its first save comes with
    // the first dialog, not with the scene.
    canvasObject->AddComponent<UIActive>();
}

}  // namespace content
