#include "game/vehicle/Siren.h"

#include "engine/scene/GameObject.h"
#include "game/core/Utils.h"

eng::AudioSource* Siren::source() const { return GetComponent<eng::AudioSource>(); }

void Siren::Start() {
    if (eng::AudioSource* s = source()) {
        s->volume = 0.47f;
        s->spatialBlend = 0;  // as loud wherever the camera is
    }
}

void Siren::Play() {
    eng::AudioSource* s = source();
    if (!s || a.empty()) return;
    s->clip = a[std::size_t(Utils::nbRandom(int(a.size())))];
    s->Play();
}

void Siren::Stop() {
    if (eng::AudioSource* s = source()) s->Stop();
}
