// Delayed calls by name in scaled time.
#include <gtest/gtest.h>

#include "engine/scene/Runtime.h"

using namespace eng;

namespace {
struct Caller : Behaviour {
    int fired = 0;
    int ticks = 0;
    Caller() {
        registerInvocable("Fire", &Caller::Fire);
        registerInvocable("Tick", &Caller::Tick);
        registerInvocable("CancelAllFromInside", &Caller::CancelAllFromInside);
    }
    void Fire() { ++fired; }
    void Tick() { ++ticks; }
    void CancelAllFromInside() { CancelInvoke(); }
};

class Invoke : public ::testing::Test {
protected:
    Runtime rt;
    Caller* c = GameObject::Create("caller")->AddComponent<Caller>();
};
}  // namespace

TEST_F(Invoke, FiresOnceAfterItsDelay) {
    c->Invoke("Fire", 1.0f);
    rt.runFrames(49, 0.02f);
    EXPECT_EQ(c->fired, 0);
    rt.runFrames(2, 0.02f);
    EXPECT_EQ(c->fired, 1);
    rt.runFrames(100, 0.02f);
    EXPECT_EQ(c->fired, 1);
    EXPECT_FALSE(c->IsInvoking("Fire"));
}

TEST_F(Invoke, TimeScaleZeroHoldsAPendingCall) {
    c->Invoke("Fire", 0.5f);
    Time::setTimeScale(0);
    rt.runFrames(200, 0.02f);
    EXPECT_EQ(c->fired, 0);
    EXPECT_TRUE(c->IsInvoking("Fire"));
    Time::setTimeScale(1);
    rt.runFrames(30, 0.02f);
    EXPECT_EQ(c->fired, 1);
}

TEST_F(Invoke, CancelAllDropsPendingCallsEvenFromInsideACall) {
    c->Invoke("Fire", 0.3f);
    c->Invoke("CancelAllFromInside", 0.1f);  // runs first and cancels Fire
    rt.runFrames(50, 0.02f);
    EXPECT_EQ(c->fired, 0);
    EXPECT_FALSE(c->IsInvoking());
}

TEST_F(Invoke, CancelByNameLeavesOthers) {
    c->Invoke("Fire", 0.2f);
    c->InvokeRepeating("Tick", 0.1f, 0.1f);
    c->CancelInvoke("Fire");
    rt.runFrames(50, 0.02f);  // 1 s: ticks at 0.1, 0.2 … 1.0
    EXPECT_EQ(c->fired, 0);
    EXPECT_NEAR(c->ticks, 10, 1);
}

TEST_F(Invoke, DestroyedTargetNeverRuns) {
    c->Invoke("Fire", 0.1f);
    Destroy(c->gameObject());
    rt.runFrames(20, 0.02f);
    EXPECT_EQ(rt.pendingInvokeCount(), 0u);
}
