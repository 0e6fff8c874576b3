#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/GameObject.h"

namespace eng {

void ParticleSystem::Emit(int count) {
    for (int i = 0; i < count && int(particles_.size()) < std::max(0, maxParticles); ++i) spawnOne();
}

void ParticleSystem::spawnOne() {
    // Direction inside the cone: uniform over the spherical cap.
    float cosMax = std::cos(std::clamp(coneAngle, 0.f, 180.f) * kDeg2Rad);
    float z = random_.range(cosMax, 1.f);
    float phi = random_.range(0.f, 6.2831853f);
    float s = std::sqrt(std::max(0.f, 1.f - z * z));
    Vec3 localDir(s * std::cos(phi), s * std::sin(phi), z);
    float r = shapeRadius * std::sqrt(random_.value01());
    float a = random_.range(0.f, 6.2831853f);
    Vec3 localPos(r * std::cos(a), r * std::sin(a), 0.f);

    Particle p;
    p.lifetime = std::max(1e-3f, startLifetime);
    p.size = startSize;
    p.color = randomColor ? lerpColor(startColor, startColor2, random_.value01()) : startColor;
    if (simulationSpace == SimulationSpace::World) {
        p.position = transform().TransformPoint(localPos);
        p.velocity = transform().TransformDirection(localDir) * startSpeed;
    } else {
        p.position = localPos;
        p.velocity = localDir * startSpeed;
    }
    particles_.push_back(p);
}

void ParticleSystem::simulate(float dt) {
    if (dt <= 0.f) return;
    // Gravity pulls along world down; in local space that is the object's view of down.
    Vec3 g(0, -9.81f * gravityModifier, 0);
    if (simulationSpace == SimulationSpace::Local) g = transform().InverseTransformDirection(g);
    for (Particle& p : particles_) {
        p.age += dt;
        p.velocity += g * dt;
        p.position += p.velocity * dt;
    }
    particles_.erase(std::remove_if(particles_.begin(), particles_.end(), [](const Particle& p) { return p.age >= p.lifetime; }),
                     particles_.end());
    if (!emitting || emissionRate <= 0.f) {
        emitDebt_ = 0;
        return;
    }
    emitDebt_ += emissionRate * dt;
    int n = int(emitDebt_);
    emitDebt_ -= float(n);
    Emit(n);
}

Vec3 ParticleSystem::worldPosition(const Particle& p) const {
    return simulationSpace == SimulationSpace::World ? p.position : transform().TransformPoint(p.position);
}

}  // namespace eng
