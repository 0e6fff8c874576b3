#include "game/ui/FollowPlayer.h"

#include "engine/audio/AudioSource.h"
#include "engine/render/ParticleSystem.h"

void FollowPlayer::OnEnable() {
    if (auto* p = GetComponent<eng::ParticleSystem>()) p->Play();
    if (auto* s = GetComponent<eng::AudioSource>()) s->Play();
}

void FollowPlayer::OnDisable() {
    if (auto* p = GetComponent<eng::ParticleSystem>()) p->Stop();
}

void FollowPlayer::LateUpdate() {
    if (!player_) player_ = eng::GameObject::Find("Player");
    if (!player_) return;
    const eng::Transform& car = player_->transform();
    transform().setPosition(car.position() + car.forward() * kAhead);
}
