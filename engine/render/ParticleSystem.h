#pragma once
// Camera-facing particles simulated on the CPU each Update (also headless, so
// tests can count and inspect them). Emitted from a cone around the object's
// forward axis; colour is either startColor or, with randomColor, a random
// mix between startColor and startColor2 per particle.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/render/EnabledList.h"
#include "engine/render/Material.h"
#include "engine/scene/Behaviour.h"

namespace eng {

enum class SimulationSpace { Local, World };

struct Particle {
    Vec3 position;  // world or local, as the system's simulation space
    Vec3 velocity;
    float age = 0, lifetime = 1, size = 1;
    Color color;
};

class ParticleSystem final : public Behaviour {
public:
    ParticleSystem() = default;
    ~ParticleSystem() override { EnabledList<ParticleSystem>::remove(this); }

    bool emitting = true;
    float emissionRate = 10.f;    // particles per second
    float startSpeed = 5.f;
    float startLifetime = 2.f;
    float startSize = 1.f;
    float endSizeFactor = 1.f;    // size at death relative to start
    Color startColor = Color::white();
    bool randomColor = false;
    Color startColor2 = Color::white();
    float gravityModifier = 0.f;  // multiples of 9.81 m/s² downwards
    float coneAngle = 25.f;       // degrees around forward; 0 is a straight jet
    float shapeRadius = 0.f;      // emission from a disc of this radius
    bool fadeOut = true;          // alpha falls to 0 over the lifetime
    SimulationSpace simulationSpace = SimulationSpace::World;
    int maxParticles = 1000;
    RenderMode renderMode = RenderMode::Additive;
    std::shared_ptr<Texture> texture;  // null: a soft round dot

    void Play() { emitting = true; }
    void Stop() { emitting = false; }  // live particles finish their lives
    void Clear() { particles_.clear(); }
    void Emit(int count);
    bool isEmitting() const { return emitting; }
    int particleCount() const { return int(particles_.size()); }
    const std::vector<Particle>& particles() const { return particles_; }
    void setSeed(std::uint64_t seed) { random_.setSeed(seed); }

    // Advances by dt seconds (Update calls it with the frame's scaled time).
    void simulate(float dt);
    // World position of a particle, whatever the simulation space.
    Vec3 worldPosition(const Particle& p) const;

    void Update() override { simulate(Time::deltaTime()); }
    void OnEnable() override { EnabledList<ParticleSystem>::add(this); }
    void OnDisable() override { EnabledList<ParticleSystem>::remove(this); }

private:
    void spawnOne();
    std::vector<Particle> particles_;
    float emitDebt_ = 0;
    Random random_{0x5EEDull};
};

}  // namespace eng
