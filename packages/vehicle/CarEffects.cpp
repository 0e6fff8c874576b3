#include "packages/vehicle/CarEffects.h"

#include <algorithm>
#include <cmath>

namespace vehicle {

void CarEffects::update(const std::vector<CarWheel>& wheels, const std::vector<GroundMaterial>& grounds, float rpm01,
                        float throttle, bool flameOn, int upShifts) {
    auto groundOf = [&](int i) -> const GroundMaterial* {
        if (grounds.empty()) return nullptr;
        return &grounds[std::size_t(std::clamp(i, 0, int(grounds.size()) - 1))];
    };
    float loudestSkid = 0;
    for (const CarWheel& w : wheels) {
        const GroundMaterial* g = groundOf(w.groundIndex);
        if (g && g->skidSound) loudestSkid = std::max(loudestSkid, w.skid);
        eng::ParticleSystem* smoke = w.smoke.get();
        if (!smoke) continue;
        const bool on = g && g->skidSmoke && w.skid > 0.05f;
        smoke->emitting = on;
        if (on) {
            smoke->emissionRate = smokeRate * w.skid;
            smoke->startColor = g->smokeColor;
        }
    }
    if (eng::AudioSource* s = skidSound.get()) {
        if (loudestSkid > 0.05f) {
            s->volume = 0.15f + 0.5f * loudestSkid;
            s->pitch = 0.9f + 0.2f * loudestSkid;
            if (!s->isPlaying()) s->Play();
        } else if (s->isPlaying()) {
            s->Stop();
        }
    }
    if (eng::AudioSource* e = engineSound.get()) {
        const float t = std::isfinite(throttle) ? std::clamp(std::abs(throttle), 0.f, 1.f) : 0.f;
        e->pitch = 0.75f + 1.1f * std::clamp(rpm01, 0.f, 1.f);
        e->volume = 0.3f + 0.25f * t;
        if (!e->isPlaying() && e->clip) e->Play();
    }
    if (upShifts != seenUpShifts_) {
        seenUpShifts_ = upShifts;
        if (flameOn)
            if (eng::ParticleSystem* f = exhaustFlame.get()) f->Emit(8);
    }
}

void CarEffects::crash(float impactSpeed) {
    eng::AudioSource* s = crashSound.get();
    if (!s || !crashClip) return;
    s->PlayOneShot(crashClip, std::clamp(impactSpeed / 20.f, 0.2f, 1.f));
}

}  // namespace vehicle
