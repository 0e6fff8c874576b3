/*
 * Plays a celebration that ends by itself: Start schedules two volleys of fireworks and the
 * object's own destruction, while LateUpdate keeps the object on the main camera. The timed end
 * and the return button both destroy the object, so OnDestroy is the one place that tells
 * ManageDialog to hide it. The garage button saves the driving totals and loads another scene.
 */
#include "game/missions/rank/Achievement.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/scene/Runtime.h"
#include "game/core/MainCamera.h"
#include "game/core/Partner.h"
#include "game/core/UIActive.h"
#include "game/missions/dialogs/ManageDialog.h"

namespace {

constexpr float kLifetime = 12.f;
// Two volleys, each firework 0.3 s after the one before.
constexpr float kFirstVolley[3] = {0.2f, 0.5f, 0.8f};
constexpr float kSecondVolley[3] = {1.2f, 1.5f, 1.8f};
// Shared by the registration and the Invoke calls, so the names cannot drift apart.
constexpr const char* kRestart[3] = {"RestartFirework1", "RestartFirework2", "RestartFirework3"};

}  // namespace

Achievement::Achievement() {
    registerInvocable(kRestart[0], &Achievement::RestartFirework1);
    registerInvocable(kRestart[1], &Achievement::RestartFirework2);
    registerInvocable(kRestart[2], &Achievement::RestartFirework3);
}

void Achievement::Awake() {
    myDialogs = partner::Find<ManageDialog>("GuiManager", "Achievement");
    if (eng::GameObject* dialogs = partner::FindObject("GuiManager")) saver = dialogs->GetComponentInChildren<UIActive>(true);
    camera_ = findMainCamera();
}

void Achievement::Start() {
    if (auto* sound = GetComponent<eng::AudioSource>()) sound->Play();
    // Each firework is started twice, the first one at 0.2 s and again at 1.2 s.
    for (int i = 0; i < 3; ++i) {
        Invoke(kRestart[i], kFirstVolley[i]);
        Invoke(kRestart[i], kSecondVolley[i]);
    }
    eng::Destroy(gameObject(), kLifetime);
}

// Follows after the regular updates, so a camera moved in this frame's Update is not trailed by a
// frame.
void Achievement::LateUpdate() {
    if (const eng::GameObject* cam = camera_.get()) {
        transform().setPosition(cam->transform().position());
        transform().setRotation(cam->transform().rotation());
    }
}

// Switched off first, because activating an object that is already active would not start it again
// for the second volley.
void Achievement::restart(const eng::Ref<eng::GameObject>& firework) {
    if (eng::GameObject* g = firework.get()) {
        g->SetActive(false);
        g->SetActive(true);
    }
}

void Achievement::OnDestroy() {
    if (ManageDialog* dialogs = myDialogs.get()) dialogs->hideAchievment();
}

void Achievement::RetourBT() { eng::Destroy(gameObject()); }

void Achievement::GarageBT() {
    // Shown over a pause the game runs at time scale 0; the garage must not.
    eng::Time::setTimeScale(1.f);
    // The totals are saved before the scene that holds them is replaced.
    if (UIActive* totals = saver.get()) totals->SavePref();
    else eng::logLine("Achievement: no UIActive under GuiManager, driving totals not saved");
    eng::SceneManager::LoadScene("Garage");
}
