// The physics step of a traffic car: the real branch only tunes drag (the
// wheels do the driving), the imposter branch moves the kinematic body itself.
#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/physics/Physics.h"
#include "game/core/CosSinFast.h"
#include "game/traffic/TSSimpleCar.h"

void TSSimpleCar::FixedUpdate() {
    ++fixedStep_;
    const float dt = eng::Time::deltaTime();
    if (ArrestStatus == ArrestStatusType::Run) {
        mySpeed = body ? glm::length(body->velocity()) : 0.f;
        updateEnginePitch();
        return;
    }
    trafficStep(dt);
}

void TSSimpleCar::trafficStep(float dt) {
    if (crashed || !superSimplePhysics || upSideDown)
        realStep(dt);
    else
        imposterStep(dt);
    lastSpeed = mySpeed;
    updateEnginePitch();
}

void TSSimpleCar::realStep(float dt) {
    eng::Rigidbody* rb = body.get();
    if (!rb) return;
    mySpeed = glm::length(rb->velocity());
    myAccel = dt > 0 ? (mySpeed - lastSpeed) / dt : 0.f;
    // Drag rises while the car accelerates hard (a shove from a crash) and
    // relaxes back; it never drops below what keeps the top speed in check.
    float drag = rb->drag();
    if (myAccel > maxAcceleration)
        drag += 5 * dt;
    else if (drag > 0.1f)
        drag -= 5 * dt;
    drag = std::max({drag, mySpeed / 125.f, 0.f});
    rb->setDrag(drag);
}

void TSSimpleCar::imposterStep(float dt) {
    myTransform->Rotate({0, turnSpeed_imposter * dt * steering, 0}, eng::Space::Self);

    const float goal = (isBreaking || isPause)
                           ? 0.f
                           : currentMaxSpeed * std::clamp(1 - std::abs(2 * steering), 0.2f, 1.f);
    goalVitesseXZ_imposter = goal;
    if (vitesseXZ_imposter < goal)
        vitesseXZ_imposter = std::min(vitesseXZ_imposter + accXZ_imposter * dt, goal);
    else if (vitesseXZ_imposter > goal)
        vitesseXZ_imposter = std::max(vitesseXZ_imposter - 2 * accXZ_imposter * dt, goal);
    vitesseXZ_imposter = std::clamp(vitesseXZ_imposter, 0.f, std::max(currentMaxSpeed, 0.f));

    probeGround(dt);

    const float yaw = myTransform->eulerAngles().y * 0.017453292f;
    eng::Vec3 v{vitesseXZ_imposter * CosSinFast::Sine(yaw), -(groundDistance - 1) * 10,
                vitesseXZ_imposter * CosSinFast::Cose(yaw)};
    const eng::Vec3 from = myTransform->position();
    eng::Vec3 to = from + v * dt;
    // The vertical speed is held for a whole probe period and would overshoot
    // the ground by half the error again; the last measured ground is a floor
    // for a descent. A car already below it is left to the probe's gentle lift:
    // snapping it up would launch it if it turned real in this step.
    if (hasGround_ && v.y < 0 && to.y < groundLevel_) {
        to.y = std::min(from.y, groundLevel_);
        if (dt > 0) v.y = (to.y - from.y) / dt;
    }
    currentSpeed_imposter = v;
    myTransform->setPosition(to);

    tiltToGround(dt);
    mySpeed = vitesseXZ_imposter;
}

void TSSimpleCar::probeGround(float dt) {
    countRefreshTime += dt;
    // Until the ground is found, probe every step: a car sinking 6 m per period
    // would otherwise step clean past a ground its 5 m ray cannot reach in time.
    if (countRefreshTime < RefreshTime && hasGround_) return;
    if (countRefreshTime >= RefreshTime) countRefreshTime -= RefreshTime;
    const eng::Vec3 up = myTransform->up();
    eng::RaycastHit hit;
    if (eng::Physics::Raycast(myTransform->position() + up, -up, hit, 5.f, layerMask)) {
        groundHit = hit;
        // Only the point and the normal are kept; the collider may be gone by the next hit.
        groundHit.collider = nullptr;
        groundHit.rigidbody = nullptr;
        groundHit.transform = nullptr;
        groundDistance = hit.distance;
        groundLevel_ = hit.point.y;
        hasGround_ = true;
    } else if (!hasGround_) {
        groundDistance = 5;  // nothing below yet: sink until a probe finds the ground
    }
    // A miss after a hit keeps the last hit: the probe's start may have slipped
    // under a rising surface, and falling for good is worse than floating a step.
}

void TSSimpleCar::tiltToGround(float dt) {
    const eng::Quat current = myTransform->rotation();
    const eng::Vec3 up = current * eng::vec::up;
    eng::Vec3 n = groundHit.normal;
    const float len = glm::length(n);
    if (!(len > 1e-4f)) return;
    n /= len;
    const eng::Vec3 axis = glm::cross(up, n);
    const float sine = glm::length(axis);
    if (sine < 1e-6f) return;  // already aligned (or exactly opposite: no defined turn)
    const float degrees = std::atan2(sine, glm::dot(up, n)) * eng::kRad2Deg;
    const eng::Quat target = eng::angleAxis(degrees, axis / sine) * current;
    myTransform->setRotation(glm::slerp(current, target, std::clamp(4 * dt, 0.f, 1.f)));
}

void TSSimpleCar::updateEnginePitch() {
    eng::AudioSource* engine = audioSource.get();
    if (!engine || !engine->enabled()) return;
    // A car without a top speed idles rather than dividing by zero.
    float pitch = 0.75f;
    if (MaxSpeed > 0 && std::isfinite(MaxSpeed)) pitch = std::abs(mySpeed / MaxSpeed) + 0.75f;
    if (!std::isfinite(pitch)) pitch = 0.75f;
    engine->pitch = std::min(pitch, 2.f);
}
