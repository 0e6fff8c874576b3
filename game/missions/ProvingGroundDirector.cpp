/*
 * Puts the player's car and the shared Config state into a ready-to-drive condition at start, then
 * raises Config::refreshObjectQuality for one frame about once a second.
 */
#include "game/missions/ProvingGroundDirector.h"

#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "game/core/Config.h"
#include "game/core/ManageQuality.h"
#include "game/core/Partner.h"
#include "game/vehicle/PlayerMove.h"


void ProvingGroundDirector::Start() {
    // With a quality manager in the scene, Update leaves the shared flag alone, so the two never
    // both write it.
    ownsTick_ = !partner::FindOptional<ManageQuality>("Fps");
    if (eng::GameObject* car = eng::GameObject::Find("Player"))
        if (auto* move = car->GetComponent<PlayerMove>()) move->Reset(false);
    // The car waits with its handbrake on for the first throttle.
    Config::Step = Config::stepInGameButNotReady;
    Config::MissionStep = Config::mstepNone;
    if (eng::GameObject* controls = Config::AllControl.get()) controls->SetActive(true);
}

void ProvingGroundDirector::Update() {
    if (!ownsTick_) return;
    // Cleared every frame, so a raised flag lasts until the next Update.
    Config::refreshObjectQuality = false;
    sinceTick_ += eng::Time::deltaTime();
    if (sinceTick_ >= 1.f) {
        sinceTick_ = 0;
        Config::refreshObjectQuality = true;
    }
}

