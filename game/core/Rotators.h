#pragma once
// Small spinning and swinging behaviours for scenery and effects.
#include <cmath>

#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"

// Spins about y at 500 degrees per second.
class RotateY : public eng::Behaviour {
public:
    float rotationSpeedInit = 0.f;
    eng::Vec3 rotation{0, 0, 0};
    void Start() override {
        rotationSpeedInit = 500.f;
        rotation = {0.f, rotationSpeedInit, 0.f};
    }
    void Update() override { transform().Rotate(rotation * eng::Time::deltaTime()); }
};

// Spins by `axis` degrees per second after the frame's other updates.
class rotate : public eng::Behaviour {
public:
    eng::Vec3 axis{0, 0, 0};
    void LateUpdate() override { transform().Rotate(axis * eng::Time::deltaTime()); }
};

// Copies the world rotation of another transform (a wheel hub, say).
class Rotatewh : public eng::Behaviour {
public:
    eng::Ref<eng::GameObject> wh;
    void Update() override {
        if (auto* w = wh.get()) transform().setEulerAngles(w->transform().eulerAngles());
    }
};

// Turns about `direction` at `speed` degrees per second.
class RotationWheel : public eng::Behaviour {
public:
    eng::Vec3 direction{1, 0, 0};
    float speed = 60.f;
    void Update() override { transform().Rotate(direction, speed * eng::Time::deltaTime(), eng::Space::Self); }
};

// Swings its yaw back and forth around the yaw it started with.
class SinRotate : public eng::Behaviour {
public:
    float HzX = 1.f;
    float DistX = 45.f;
    void Awake() override { initialYaw_ = transform().localEulerAngles().y; }
    void Update() override {
        t_ += eng::Time::deltaTime() * HzX;
        if (t_ > 6.2831855f) t_ -= 6.2831855f;
        eng::Vec3 e = transform().localEulerAngles();
        transform().setLocalEulerAngles({e.x, initialYaw_ + DistX * std::sin(t_), e.z});
    }

private:
    float initialYaw_ = 0.f;
    float t_ = 0.f;
};

// A turning mill wheel: 50 degrees per second about its local z.
class Muehlenrad : public eng::Behaviour {
public:
    void Update() override {
        z_ += 50.f * eng::Time::deltaTime();
        if (z_ >= 360.f) z_ -= 360.f;
        transform().setLocalEulerAngles({0.f, 0.f, z_});
    }

private:
    float z_ = 0.f;
};
