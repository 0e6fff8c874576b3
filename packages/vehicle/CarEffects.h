#pragma once
// The car's sounds and skid smoke: engine loop pitched by rpm, tyre squeal
// by the worst skid, crash one-shots, and the exhaust flame on up-shifts.
// Every part is optional; a car without sources is silent, never broken.
#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Object.h"
#include "packages/vehicle/CarWheel.h"
#include "packages/vehicle/GroundMaterial.h"

namespace vehicle {

struct CarEffects {
    eng::Ref<eng::AudioSource> engineSound;
    eng::Ref<eng::AudioSource> skidSound;
    eng::Ref<eng::AudioSource> crashSound;
    std::shared_ptr<const eng::AudioClip> crashClip;
    eng::Ref<eng::ParticleSystem> exhaustFlame;
    float smokeRate = 70;  // particles per second at full skid

    // Per frame: rpm01 and throttle 0..1; groundAt maps a wheel's ground index to its material.
    void update(const std::vector<CarWheel>& wheels, const std::vector<GroundMaterial>& grounds, float rpm01,
                float throttle, bool flameOn, int upShifts);
    void crash(float impactSpeed);

private:
    int seenUpShifts_ = 0;
};

}  // namespace vehicle
