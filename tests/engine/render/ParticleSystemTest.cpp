// Particle emission and motion, stepped by the frame loop with no GL.
#include <gtest/gtest.h>

#include "engine/render/ParticleSystem.h"
#include "engine/scene/Runtime.h"

using namespace eng;

namespace {
class Particles : public ::testing::Test {
protected:
    Runtime rt;
    GameObject* go = GameObject::Create("emitter");
    ParticleSystem* ps = go->AddComponent<ParticleSystem>();
    void SetUp() override {
        ps->emissionRate = 50.f;
        ps->startLifetime = 1.f;
        ps->startSpeed = 2.f;
        ps->coneAngle = 0.f;
    }
};
}  // namespace

TEST_F(Particles, RateAndLifetimeSetTheSteadyCount) {
    rt.runFrames(25, 0.02f);  // half a lifetime
    EXPECT_NEAR(ps->particleCount(), 25, 1);
    rt.runFrames(100, 0.02f);  // well past one lifetime: births balance deaths
    EXPECT_NEAR(ps->particleCount(), 50, 2);
    for (const Particle& p : ps->particles()) EXPECT_LT(p.age, p.lifetime);
}

TEST_F(Particles, StoppingLetsLiveParticlesFinish) {
    rt.runFrames(30, 0.02f);
    ps->Stop();
    EXPECT_FALSE(ps->isEmitting());
    int before = ps->particleCount();
    rt.runFrames(25, 0.02f);  // the oldest pass their lifetime, the youngest not yet
    EXPECT_LT(ps->particleCount(), before);
    EXPECT_GT(ps->particleCount(), 0);
    rt.runFrames(30, 0.02f);
    EXPECT_EQ(ps->particleCount(), 0);
    ps->Play();
    rt.runFrames(10, 0.02f);
    EXPECT_GT(ps->particleCount(), 0);
}

TEST_F(Particles, EmitBurstRespectsTheCap) {
    ps->emitting = false;
    ps->maxParticles = 30;
    ps->Emit(100);
    EXPECT_EQ(ps->particleCount(), 30);
    ps->Clear();
    EXPECT_EQ(ps->particleCount(), 0);
}

TEST_F(Particles, StartSpeedAlongForwardAndGravityBendsIt) {
    go->transform().setEulerAngles({0, 90, 0});  // forward is +x
    ps->emitting = false;
    ps->gravityModifier = 1.f;
    ps->Emit(1);
    Vec3 start = ps->particles()[0].position;
    ps->simulate(0.5f);
    const Particle& p = ps->particles()[0];
    EXPECT_NEAR(p.position.x - start.x, 1.f, 1e-3f);            // 2 m/s for 0.5 s
    EXPECT_NEAR(p.position.y - start.y, -9.81f * 0.25f, 1e-2f);  // v += g dt, then x += v dt
    EXPECT_NEAR(p.velocity.y, -9.81f * 0.5f, 1e-3f);
}

TEST_F(Particles, WorldSpaceParticlesStayBehindWhenTheEmitterMovesLocalOnesFollow) {
    const struct { SimulationSpace space; float expectedX; } cases[] = {{SimulationSpace::World, 0.f}, {SimulationSpace::Local, 10.f}};
    for (const auto& c : cases) {
        go->transform().setPosition(vec::zero);
        ps->Clear();
        ps->emitting = false;
        ps->startSpeed = 0.f;
        ps->simulationSpace = c.space;
        ps->Emit(1);
        go->transform().setPosition({10, 0, 0});
        EXPECT_NEAR(ps->worldPosition(ps->particles()[0]).x, c.expectedX, 1e-4f);
    }
}

TEST_F(Particles, RandomColourStaysBetweenTheTwoColours) {
    ps->emitting = false;
    ps->randomColor = true;
    ps->startColor = {1, 0, 0, 1};
    ps->startColor2 = {0, 0, 1, 1};
    ps->Emit(200);
    float minR = 1, maxR = 0;
    for (const Particle& p : ps->particles()) {
        EXPECT_NEAR(p.color.r + p.color.b, 1.f, 1e-4f);
        minR = std::min(minR, p.color.r);
        maxR = std::max(maxR, p.color.r);
    }
    EXPECT_LT(minR, 0.1f);  // spread over the range, not one colour
    EXPECT_GT(maxR, 0.9f);
}

TEST_F(Particles, ConeAngleBoundsTheDirections) {
    ps->emitting = false;
    ps->coneAngle = 20.f;
    ps->Emit(300);
    for (const Particle& p : ps->particles())
        EXPECT_GE(glm::dot(glm::normalize(p.velocity), vec::forward), std::cos(20.f * kDeg2Rad) - 1e-4f);
}

TEST_F(Particles, AnInactiveObjectDoesNotSimulate) {
    rt.runFrames(10, 0.02f);
    int n = ps->particleCount();
    go->SetActive(false);
    rt.runFrames(10, 0.02f);
    EXPECT_EQ(ps->particleCount(), n);
}
