#include "content/missions/MissionAssets.h"

#include <functional>
#include <memory>

#include "content/missions/OfferPanelPictures.h"
#include "engine/audio/ClipSynth.h"
#include "engine/render/Texture.h"
#include "engine/scene/Assets.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/retained/Canvas.h"
#include "engine/ui/retained/Image.h"
#include "engine/ui/retained/RectTransform.h"
#include "game/core/DestroyTime.h"
#include "game/core/FadeIn.h"

namespace content {

namespace {

void picture(const char* path, std::function<eng::Image()> draw) {
    eng::Assets::registerResource<eng::Texture>(path, [draw] {
        // Clamped: a wrapped edge would bleed the opposite border into the slices.
        return eng::Texture::drawn(draw, {eng::TextureFilter::Linear, eng::TextureWrap::Clamp, false});
    });
}

void sound(const char* path, std::shared_ptr<eng::AudioClip> (*make)()) {
    eng::Assets::registerResource<eng::AudioClip>(path, [make] { return make(); });
}

// Goes black over the first 0.6 s and stays so until the dialog that follows
// (the loading dialog opens 1 s after an acceptance) is up, then removes itself.
eng::GameObject* buildFade() {
    eng::GameObject* root = eng::GameObject::Create(kFadeAsset);
    auto* canvas = root->AddComponent<eng::ui::Canvas>();
    canvas->referenceResolution = {800, 480};
    canvas->matchWidthOrHeight = 1;
    canvas->sortingOrder = 90;  // over the driving overlay and the dialogs
    eng::GameObject* black = eng::GameObject::Create("Black", root);
    black->AddComponent<eng::ui::RectTransform>()->stretchToParent();
    auto* image = black->AddComponent<eng::ui::Image>();
    image->color = {0, 0, 0, 0};
    image->raycastTarget = false;
    root->AddComponent<FadeIn>()->img = image;
    root->AddComponent<DestroyTime>()->timeDestroy = 1.1f;
    return root;
}

}  // namespace

void registerMissionAssets() {
    using namespace OfferPanelPictures;
    eng::Assets::registerPrefab(kFadeAsset, buildFade);
    sound(kSoundDispatchCall, eng::synthAlarmBell);
    sound(kSoundDispatchEnd, eng::synthClick);
    sound(kSoundTypewriter, eng::synthTypewriterLoop);
    picture(kPictureRoundedPanel, [] { return roundedPanel(48, 12); });
    picture(kPictureCoin, [] { return coin(); });
    picture(kPictureSiren, [] { return siren(); });
    picture(kPictureSuspectLeft, [] { return suspectPointer(false); });
    picture(kPictureSuspectBadge, [] { return suspectBadge(); });
    picture(kPictureSuspectRight, [] { return suspectPointer(true); });
}

void ensureMissionAssets() {
    if (!eng::Assets::exists(kFadeAsset)) registerMissionAssets();
}

}  // namespace content
