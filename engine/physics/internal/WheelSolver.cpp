// Suspension by a ray per wheel, tyre forces from slip. Two guards keep it
// stable at a 0.02 s step: a tyre force never exceeds the force that would
// cancel the slip within the step (so it cannot overshoot and jitter), and
// below a few m/s the tyre acts as static friction that also cancels gravity
// along the ground (so a braked car does not creep).
#include "engine/physics/internal/WheelSolver.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "engine/physics/internal/WorldState.h"
#include "engine/scene/GameObject.h"

namespace eng::detail {

namespace {
constexpr float kTwoPi = 6.2831853f;
constexpr float kSlipSpeedFloor = 1.f;  // m/s: slip ratios and angles are taken against at least this speed
constexpr float kStaticSpeed = 2.f;     // m/s: below it the tyre blends into static friction
constexpr float kMinInertia = 1e-3f;

float sign(float v) { return v < 0 ? -1.f : 1.f; }

// Field checks: log once per wheel and field, then use the safe value.
template <class T>
void fix(WheelState& s, unsigned bit, T& field, bool ok, T safe, const char* what) {
    if (ok) return;
    if (!(s.warned & bit)) {
        s.warned |= bit;
        logLine(std::string("WheelCollider: ") + what + " refused on '" + s.owner->gameObject()->name + "'");
    }
    field = safe;
}
bool fin(float v) { return std::isfinite(v); }
bool finCurve(const WheelFrictionCurve& c) {
    return fin(c.extremumSlip) && fin(c.extremumValue) && fin(c.asymptoteSlip) && fin(c.asymptoteValue) &&
           fin(c.stiffness) && c.extremumSlip > 0 && c.stiffness >= 0;
}
}  // namespace

void WheelSolver::sanitize(WheelState& s) {
    WheelCollider& w = *s.owner;
    fix(s, 1u << 0, w.radius, fin(w.radius) && w.radius > 0, 0.5f, "radius");
    fix(s, 1u << 1, w.mass, fin(w.mass) && w.mass > 0, 20.f, "mass");
    fix(s, 1u << 2, w.wheelDampingRate, fin(w.wheelDampingRate) && w.wheelDampingRate >= 0, 0.25f, "damping rate");
    fix(s, 1u << 3, w.suspensionDistance, fin(w.suspensionDistance) && w.suspensionDistance >= 0, 0.3f, "suspension distance");
    fix(s, 1u << 4, w.forceAppPointDistance, fin(w.forceAppPointDistance), 0.f, "force point distance");
    fix(s, 1u << 5, w.center, isFinite(w.center), Vec3(0), "centre");
    JointSpring& sp = w.suspensionSpring;
    fix(s, 1u << 6, sp.spring, fin(sp.spring) && sp.spring >= 0, 35000.f, "spring");
    fix(s, 1u << 7, sp.damper, fin(sp.damper) && sp.damper >= 0, 4500.f, "damper");
    fix(s, 1u << 8, sp.targetPosition, fin(sp.targetPosition) && sp.targetPosition >= 0 && sp.targetPosition <= 1, 0.5f,
        "target position");
    fix(s, 1u << 9, w.forwardFriction, finCurve(w.forwardFriction), WheelFrictionCurve{0.4f, 1, 0.8f, 0.5f, 1}, "forward friction");
    fix(s, 1u << 10, w.sidewaysFriction, finCurve(w.sidewaysFriction), WheelFrictionCurve{0.2f, 1, 0.5f, 0.75f, 1},
        "sideways friction");
    fix(s, 1u << 11, w.motorTorque, fin(w.motorTorque), 0.f, "motor torque");
    fix(s, 1u << 12, w.brakeTorque, fin(w.brakeTorque) && w.brakeTorque >= 0, 0.f, "brake torque");
    fix(s, 1u << 13, w.steerAngle, fin(w.steerAngle), 0.f, "steer angle");
}

void WheelSolver::run(WorldState& world, float dt) {
    for (BodyState* b : world.bodies()) {
        if (b->wheels.empty() || !b->inWorld) continue;
        for (WheelState* s : b->wheels) sanitize(*s);
        if (b->owner->isKinematic()) {
            for (WheelState* s : b->wheels) s->grounded = false;
            continue;
        }
        if (!b->body->isActive()) {
            // A parked car sleeps until its driver does something.
            bool changed = false;
            for (WheelState* s : b->wheels) {
                const WheelCollider& w = *s->owner;
                changed |= w.motorTorque != 0 || w.brakeTorque != s->lastBrake || w.steerAngle != s->lastSteer;
            }
            if (!changed) continue;
            b->body->activate(true);
        }
        computeSprungMasses(world, *b);
        for (WheelState* s : b->wheels) {
            if (!s->owner->isActiveAndEnabled()) continue;
            solve(world, *b, *s, dt);
            s->lastMotor = s->owner->motorTorque;
            s->lastBrake = s->owner->brakeTorque;
            s->lastSteer = s->owner->steerAngle;
        }
    }
}

// Each wheel carries the share of the body's weight that keeps the centre of
// mass balanced: the shares closest to equal that sum to the mass and put
// their centroid under the centre of mass (a 3x3 least-norm solve).
void WheelSolver::computeSprungMasses(WorldState& world, BodyState& b) {
    const float mass = b.owner->mass();
    const std::size_t n = b.wheels.size();
    const Quat inv = glm::inverse(WorldState::objectRotation(b));
    const Vec3 com = toVec(b.body->getWorldTransform().getOrigin());
    double sx = 0, sz = 0, sxx = 0, szz = 0, sxz = 0;
    constexpr std::size_t kMaxWheels = 16;
    if (n > kMaxWheels) {
        for (WheelState* s : b.wheels) s->sprungMass = mass / float(n);
        return;
    }
    std::array<Vec2, kMaxWheels> pos;
    for (std::size_t i = 0; i < n; ++i) {
        const WheelCollider& w = *b.wheels[i]->owner;
        Vec3 local = inv * (w.transform().TransformPoint(w.center) - com);
        pos[i] = {local.x, local.z};
        sx += local.x;
        sz += local.z;
        sxx += double(local.x) * local.x;
        szz += double(local.z) * local.z;
        sxz += double(local.x) * local.z;
    }
    const double base = mass / double(n);
    // Unknowns l0, l1, l2 with m_i = base + l0 + l1 x_i + l2 z_i.
    double A[3][3] = {{double(n), sx, sz}, {sx, sxx + 1e-6, sxz}, {sz, sxz, szz + 1e-6}};
    double rhs[3] = {0, -base * sx, -base * sz};
    double det = A[0][0] * (A[1][1] * A[2][2] - A[1][2] * A[2][1]) - A[0][1] * (A[1][0] * A[2][2] - A[1][2] * A[2][0]) +
                 A[0][2] * (A[1][0] * A[2][1] - A[1][1] * A[2][0]);
    double l[3] = {0, 0, 0};
    if (std::abs(det) > 1e-12) {
        for (int k = 0; k < 3; ++k) {
            double M[3][3];
            for (int r = 0; r < 3; ++r)
                for (int c = 0; c < 3; ++c) M[r][c] = c == k ? rhs[r] : A[r][c];
            l[k] = (M[0][0] * (M[1][1] * M[2][2] - M[1][2] * M[2][1]) - M[0][1] * (M[1][0] * M[2][2] - M[1][2] * M[2][0]) +
                    M[0][2] * (M[1][0] * M[2][1] - M[1][1] * M[2][0])) /
                   det;
        }
    }
    double total = 0;
    for (std::size_t i = 0; i < n; ++i) {
        double m = std::max(base * 0.05, base + l[0] + l[1] * pos[i].x + l[2] * pos[i].y);
        b.wheels[i]->sprungMass = float(m);
        total += m;
    }
    for (WheelState* s : b.wheels) s->sprungMass = float(s->sprungMass * mass / total);
    (void)world;
}

void WheelSolver::solve(WorldState& world, BodyState& b, WheelState& s, float dt) {
    WheelCollider& w = *s.owner;
    btRigidBody& body = *b.body;
    const Transform& t = w.transform();
    const Vec3 up = t.up();
    const Vec3 origin = t.TransformPoint(w.center);
    const float r = w.radius;
    const float travel = w.suspensionDistance;
    const float inertia = std::max(kMinInertia, 0.5f * w.mass * r * r);
    const Vec3 g = b.owner->useGravity() ? world.gravity : Vec3(0);
    const Vec3 comWorld = toVec(body.getWorldTransform().getOrigin());

    // --- wheel spin from motor, bearing damping and brake ------------------------
    float omega = s.omega + w.motorTorque / inertia * dt;
    omega /= 1.f + w.wheelDampingRate / inertia * dt;
    const float brakeStep = w.brakeTorque / inertia * dt;
    bool locked = false;
    float holdLeft = 0;  // brake torque still free to hold the wheel against the tyre
    if (std::abs(omega) <= brakeStep) {
        locked = w.brakeTorque > 0;
        holdLeft = w.brakeTorque - std::abs(omega) * inertia / dt;
        omega = 0;
    } else {
        omega -= sign(omega) * brakeStep;
    }

    // --- suspension ray -------------------------------------------------------------
    QueryFilter f;
    int layer = w.gameObject()->layer;
    f.layerMask = int(world.layerMasks[(layer >= 0 && layer < Physics::kLayerCount) ? layer : 0]);
    f.hitTriggers = false;
    f.ignoreBody = &b;
    HitInfo h;
    const float rayLength = travel + r;
    s.grounded = world.rayClosest(origin, origin - up * rayLength, f, h) && glm::dot(h.normal, up) > 0.05f;
    if (!s.grounded) {
        s.extension = travel;
        s.compression01 = 0;
        s.hit = WheelHit{};
        s.omega = omega;
        s.spin = std::fmod(s.spin + omega * dt, kTwoPi);
        return;
    }
    const float distance = h.fraction * rayLength;
    s.extension = std::clamp(distance - r, 0.f, travel);
    const float compression = travel - s.extension;
    s.compression01 = travel > 0 ? compression / travel : 1;

    btRigidBody* ground = nullptr;
    if (h.collider->attached && h.collider->attached->body && h.collider->attached->inWorld)
        ground = h.collider->attached->body.get();
    Vec3 vGround(0);
    if (ground) vGround = toVec(ground->getVelocityInLocalPoint(toBt(h.point) - ground->getWorldTransform().getOrigin()));
    const Vec3 vRel = toVec(body.getVelocityInLocalPoint(toBt(h.point - comWorld))) - vGround;

    // --- spring and damper: the sprung weight at the target, plus the offset from it
    const float weight = s.sprungMass * std::max(0.f, glm::dot(-g, up));
    const float compressionSpeed = -glm::dot(vRel, up);
    float load = weight + w.suspensionSpring.spring * (compression - w.suspensionSpring.targetPosition * travel) +
                 w.suspensionSpring.damper * compressionSpeed;
    load = std::max(0.f, load);

    // --- tyre frame on the ground -------------------------------------------------------
    const Vec3 n = h.normal;
    Vec3 steered = glm::angleAxis(w.steerAngle * kDeg2Rad, up) * t.forward();
    Vec3 fwd = steered - n * glm::dot(steered, n);
    if (glm::dot(fwd, fwd) < 1e-8f) fwd = glm::cross(t.right(), n);
    fwd = glm::normalize(fwd);
    const Vec3 side = glm::normalize(glm::cross(n, fwd));
    const float vLong = glm::dot(vRel, fwd);
    const float vLat = glm::dot(vRel, side);
    const float speed = std::sqrt(vLong * vLong + vLat * vLat);

    // --- slip and the curve forces (combined slip: one curve on the joint slip) --------
    const WheelFrictionCurve& cx = w.forwardFriction;
    const WheelFrictionCurve& cy = w.sidewaysFriction;
    const float slipVel = omega * r - vLong;
    const float ref = std::max(std::abs(vLong), kSlipSpeedFloor);
    const float sx = slipVel / ref;
    const float sy = std::atan2(vLat, ref);
    const float nx = sx / std::max(cx.extremumSlip, 1e-4f);
    const float ny = sy / std::max(cy.extremumSlip, 1e-4f);
    const float rho = std::sqrt(nx * nx + ny * ny);
    float fxCurve = 0, fyCurve = 0;
    if (rho > 1e-6f) {
        fxCurve = cx.evaluate(rho * cx.extremumSlip) * load * (nx / rho);
        fyCurve = -cy.evaluate(rho * cy.extremumSlip) * load * (ny / rho);
    }

    // --- forces that would cancel the slip within this step ------------------------------
    const float share = std::max(s.sprungMass, 1e-3f);
    const float fxCancel = locked ? slipVel * share / dt : slipVel / ((r * r / inertia + 1.f / share) * dt);
    const float fyCancel = -vLat * share / dt;
    auto capped = [](float curve, float cancel) {
        return std::abs(curve) > std::abs(cancel) ? (curve == 0 ? 0.f : sign(curve) * std::abs(cancel)) : curve;
    };
    float fx = capped(fxCurve, fxCancel);
    float fy = capped(fyCurve, fyCancel);

    // --- static friction at low speed, holding against gravity too ----------------------
    const float blend = std::clamp(1.f - speed / kStaticSpeed, 0.f, 1.f);
    if (blend > 0) {
        float fxHold = fxCancel - (locked ? share * glm::dot(g, fwd) : 0.f);
        float fyHold = fyCancel - share * glm::dot(g, side);
        fx += (fxHold - fx) * blend;
        fy += (fyHold - fy) * blend;
    }
    // Friction ellipse: the tyre's total grip is bounded by its peaks.
    const float maxX = cx.peak() * load, maxY = cy.peak() * load;
    if (maxX > 0 && maxY > 0) {
        float e = (fx / maxX) * (fx / maxX) + (fy / maxY) * (fy / maxY);
        if (e > 1) {
            float k = 1.f / std::sqrt(e);
            fx *= k;
            fy *= k;
        }
    } else {
        fx = fy = 0;
    }

    // --- the tyre turns the wheel back; a held brake absorbs it ---------------------------
    const float tyreTorque = -fx * r;
    if (locked) {
        float excess = std::abs(tyreTorque) - holdLeft;
        omega = excess > 0 ? sign(tyreTorque) * excess / inertia * dt : 0.f;
    } else {
        omega += tyreTorque / inertia * dt;
    }

    // --- push the body (and what it stands on) ---------------------------------------------
    const Vec3 force = up * load + fwd * fx + side * fy;
    const Vec3 at = h.point + up * w.forceAppPointDistance;
    body.applyForce(toBt(force), toBt(at - comWorld));
    if (ground && !h.collider->attached->owner->isKinematic()) {
        ground->applyForce(toBt(-force), toBt(h.point) - ground->getWorldTransform().getOrigin());
        ground->activate(true);
    }

    s.omega = omega;
    s.spin = std::fmod(s.spin + omega * dt, kTwoPi);
    s.hit.point = h.point;
    s.hit.normal = n;
    s.hit.forwardDir = fwd;
    s.hit.sidewaysDir = side;
    s.hit.force = load;
    s.hit.forwardSlip = sx;
    s.hit.sidewaysSlip = sy;
    s.hit.collider = h.collider->owner;
}

}  // namespace eng::detail
