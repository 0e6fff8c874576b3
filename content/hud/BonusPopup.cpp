// The bonus star's pickup: the popup with its two texts and the golden burst.
#include "content/hud/HudPrefabs.h"
#include "content/hud/HudUi.h"
#include "content/hud/PopupPictures.h"
#include "engine/audio/AudioSource.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Assets.h"
#include "game/missions/rank/FindBonus.h"

namespace content::hud {

namespace {
const eng::Color kGoldText{1.f, 0.86f, 0.36f, 1};
const eng::Color kSoftText{0.86f, 0.9f, 1.f, 1};
}  // namespace

eng::GameObject* buildFindBonusPopup() {
    eng::GameObject* root = eng::GameObject::Create("FindBonusPopup");
    screenCanvas(root, 40);
    auto* bonus = root->AddComponent<FindBonus>();
    // Top centre, clear of the pause and garage buttons and of the dashboard.
    eng::GameObject* panel = element(root, "Panel", {0.5f, 1.f}, {0, -112}, {430, 112})->gameObject();
    picture(panel, kPicturePanelGold, PopupPictures::kPanelBorder);
    picture(element(panel, "Star", {0.f, 0.5f}, {62, 2}, {96, 96})->gameObject(), kPictureStarIcon);
    bonus->txtText = label(panel, "Text", "", 30, {44, 17}, {320, 44}, kGoldText);
    bonus->txtText2 = label(panel, "Text2", "", 20, {44, -23}, {320, 30}, kSoftText);
    return root;
}

eng::GameObject* buildStarBurst() {
    eng::GameObject* g = eng::GameObject::Create("StarBurst");
    auto* sparks = g->AddComponent<eng::ParticleSystem>();
    sparks->emitting = false;
    sparks->simulationSpace = eng::SimulationSpace::Local;  // emitted now, placed by the instantiation after
    sparks->coneAngle = 180;
    sparks->startSpeed = 6.5f;
    sparks->startLifetime = 1.1f;
    sparks->startSize = 0.5f;
    sparks->endSizeFactor = 0.2f;
    sparks->gravityModifier = 0.35f;
    sparks->randomColor = true;
    sparks->startColor = {1.f, 0.62f, 0.08f, 1};
    sparks->startColor2 = {1.f, 0.88f, 0.35f, 1};
    sparks->renderMode = eng::RenderMode::Additive;
    sparks->Emit(90);
    auto* chime = g->AddComponent<eng::AudioSource>();
    chime->clip = eng::Assets::Load<eng::AudioClip>(kSoundStarPickup);
    chime->spatialBlend = 0.f;  // a reward, heard in full wherever the camera is
    eng::Destroy(g, 2.5f);
    return g;
}

}  // namespace content::hud
