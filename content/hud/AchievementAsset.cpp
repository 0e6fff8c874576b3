// The achievement celebration: three firework shells that burst in front of
// the camera, their sound, and a panel with a trophy and two buttons.
#include "content/hud/HudPrefabs.h"
#include "content/hud/HudUi.h"
#include "content/hud/PopupPictures.h"
#include "engine/audio/AudioSource.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Assets.h"
#include "game/core/Texts.h"
#include "game/missions/rank/Achievement.h"
#include "game/missions/rank/FireworkBurst.h"

namespace content::hud {

namespace {

struct Shell {
    const char* name;
    eng::Vec3 offset;  // from the camera, which the celebration follows
    eng::Color colour, colour2;
};

// Left, high centre, right: above the panel, in the upper half of the view.
const Shell kShells[3] = {
    {"Firework1", {-7.f, 4.5f, 20.f}, {1.f, 0.8f, 0.2f, 1}, {1.f, 0.35f, 0.1f, 1}},
    {"Firework2", {0.f, 7.f, 23.f}, {0.4f, 0.9f, 1.f, 1}, {0.35f, 0.45f, 1.f, 1}},
    {"Firework3", {7.f, 4.5f, 20.f}, {1.f, 0.4f, 0.85f, 1}, {1.f, 1.f, 1.f, 1}},
};

eng::GameObject* shell(eng::GameObject* root, const Shell& s) {
    eng::GameObject* g = eng::GameObject::Create(s.name, root);
    g->transform().setLocalPosition(s.offset);
    auto* sparks = g->AddComponent<eng::ParticleSystem>();
    sparks->emitting = false;
    sparks->simulationSpace = eng::SimulationSpace::Local;  // the bursts stay in view as the camera moves
    sparks->coneAngle = 180;
    sparks->startSpeed = 10.f;
    sparks->startLifetime = 1.5f;
    sparks->startSize = 0.4f;
    sparks->endSizeFactor = 0.25f;
    sparks->gravityModifier = 0.22f;
    sparks->randomColor = true;
    sparks->startColor = s.colour;
    sparks->startColor2 = s.colour2;
    sparks->maxParticles = 400;
    sparks->renderMode = eng::RenderMode::Additive;
    g->AddComponent<FireworkBurst>();
    g->SetActive(false);  // the celebration's timeline shows them
    return g;
}

void panel(eng::GameObject* root, Achievement* celebration) {
    eng::GameObject* canvas = eng::GameObject::Create("AchievementCanvas", root);
    screenCanvas(canvas, 60);
    // Mid-screen, clear of the pads along the bottom edge; the fireworks burst above it.
    eng::GameObject* box = element(canvas, "Panel", {0.5f, 0.5f}, {0, -14}, {440, 168})->gameObject();
    picture(box, kPicturePanelGold, PopupPictures::kPanelBorder);
    picture(element(box, "Trophy", {0.5f, 1.f}, {0, 8}, {112, 112})->gameObject(), kPictureTrophy);
    label(box, "Title", tr(TextId::AchievementTitle), 32, {0, 24}, {400, 44}, {1.f, 0.86f, 0.36f, 1});
    label(box, "Subtitle", tr(TextId::AchievementCoins), 19, {0, -11}, {400, 30}, {0.88f, 0.92f, 1.f, 1});
    eng::Ref<Achievement> owner(celebration);
    button(box, "RetourBT", tr(TextId::Close), kPictureButtonBlue, {-92, -52}, {160, 48})->onClick.AddListener([owner] {
        if (Achievement* a = owner.get()) a->RetourBT();
    });
    button(box, "GarageBT", tr(TextId::Garage), kPictureButtonGold, {92, -52}, {160, 48})->onClick.AddListener([owner] {
        if (Achievement* a = owner.get()) a->GarageBT();
    });
}

}  // namespace

eng::GameObject* buildAchievement() {
    eng::GameObject* root = eng::GameObject::Create("Achievement");
    auto* sound = root->AddComponent<eng::AudioSource>();
    sound->clip = eng::Assets::Load<eng::AudioClip>(kSoundFireworks);
    sound->playOnAwake = false;  // the celebration starts it on its first frame
    sound->spatialBlend = 0.f;
    auto* celebration = root->AddComponent<Achievement>();
    celebration->Firework1 = shell(root, kShells[0]);
    celebration->Firework2 = shell(root, kShells[1]);
    celebration->Firework3 = shell(root, kShells[2]);
    panel(root, celebration);
    return root;
}

}  // namespace content::hud
