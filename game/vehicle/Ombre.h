#pragma once
// The car's blob shadow laid on the ground under it, and the wheel spray
// with its water sound. The spray of a side runs while that side is in at
// least one water volume.
#include "engine/audio/AudioSource.h"
#include "engine/physics/RaycastHit.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Object.h"

class CarPhysics;

class Ombre : public eng::Behaviour {
public:
    eng::Transform* thisTransform = nullptr;
    float distance = 10;
    eng::Material* material = nullptr;  // the shadow quad's own material
    eng::Ref<eng::GameObject> ombrePlane;
    eng::Ref<eng::GameObject> waterSlip;
    eng::Ref<eng::ParticleSystem> waterSlipL;
    eng::Ref<eng::ParticleSystem> waterSlipR;
    bool activeWaterSlipL = false;
    bool activeWaterSlipR = false;
    eng::Ref<eng::AudioSource> audioWater;
    int layerMask = 0xE200;  // ground layers 9, 13, 14, 15
    eng::Vec3 newPosition{0};
    eng::Color newColor{0, 0, 0, 0.9f};
    eng::RaycastHit hit;

    // LR false = left, true = right; one call per water volume entered or left.
    void UpdateSlipWater(bool LR, bool onoff);
    int wetVolumes(bool LR) const { return LR ? wetR_ : wetL_; }

    void Start() override;
    void Update() override;

private:
    void setSpray(bool LR, bool on);
    eng::Ref<CarPhysics> car_;
    int wetL_ = 0, wetR_ = 0;
};
