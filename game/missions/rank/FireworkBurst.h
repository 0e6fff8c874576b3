#pragma once
// One firework shell of the achievement celebration: every time its object
// is shown it clears the particles of its last burst and bursts again, so
// "hide then show" restarts it.
#include "engine/render/ParticleSystem.h"
#include "engine/scene/GameObject.h"

class FireworkBurst : public eng::Behaviour {
public:
    int sparks = 150;

    void OnEnable() override {
        if (auto* particles = GetComponent<eng::ParticleSystem>()) {
            particles->Clear();
            particles->Emit(sparks);
        }
    }
};
