#pragma once
// A runtime with a physics world and builders for small scenes.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/Runtime.h"

namespace physics_test {

using namespace eng;

inline bool finite(const Vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

class PhysicsFixture : public ::testing::Test {
protected:
    PhysicsFixture() { rt.addModule(&world); }

    void steps(int n) { rt.runFrames(n, Time::fixedDeltaTime); }

    GameObject* ground(float y = 0, int layer = 0) {
        GameObject* g = GameObject::Create("Ground");
        g->layer = layer;
        g->transform().setPosition({0, y - 0.5f, 0});
        g->AddComponent<BoxCollider>()->setSize({200, 1, 200});
        return g;
    }

    Rigidbody* box(const char* name, const Vec3& pos, const Vec3& size = {1, 1, 1}, float mass = 1) {
        GameObject* g = GameObject::Create(name);
        g->transform().setPosition(pos);
        g->AddComponent<BoxCollider>()->setSize(size);
        Rigidbody* rb = g->AddComponent<Rigidbody>();
        rb->setMass(mass);
        return rb;
    }

    // A free body with gravity off, for exact arithmetic on velocities.
    Rigidbody* floating(const Vec3& pos = {0, 10, 0}, float mass = 2) {
        Rigidbody* rb = box("Floating", pos, {1, 1, 1}, mass);
        rb->setUseGravity(false);
        rb->setAngularDrag(0);
        return rb;
    }

    Runtime rt;
    PhysicsWorld world;
};

}  // namespace physics_test
