// The fleeing driver's frame: navigation, obstacle rays, command smoothing,
// stuck recovery, then the wheels (through the traffic car). The speed cap
// runs in the physics step. The checkpoint networks' lookups are at the end.
#include "game/traffic/ArrestAiController.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "game/core/Config.h"
#include "game/core/Partner.h"
#include "game/core/Utils.h"
#include "game/traffic/DriverRecovery.h"
#include "game/traffic/ObstacleRays.h"
#include "game/traffic/TSSimpleCar.h"
#include "game/vehicle/MyPlayerManager.h"
#include "game/vehicle/WaterExcept.h"
#include "game/vehicle/WaterTop.h"

namespace {

constexpr float kReachedCheckpoint = 12.f;   // m
constexpr float kSlowNearCheckpoint = 30.f;  // m
constexpr float kPlayerFar = 90.f;           // m, Manhattan
constexpr float kRetryNetworkAfter = 1.f;    // s without a checkpoint before looking again
constexpr float kWaterCheckPeriod = 0.25f;   // s
constexpr float kRoofHeight = 1.4f;          // m above the car's pivot
constexpr float kOnItsSide = 0.3f;           // up.y below this: on the roof or a side
constexpr float kHeadway = 2.5f;             // m that count as getting somewhere

float headingDegrees(const eng::Transform& t) {
    const eng::Vec3 f = t.forward();
    return std::atan2(f.x, f.z) * eng::kRad2Deg;
}

float angleBetween(const eng::Vec3& a, const eng::Vec3& b) {
    const float la = glm::length(a), lb = glm::length(b);
    if (la < 1e-6f || lb < 1e-6f) return 0.f;
    return std::acos(std::clamp(glm::dot(a, b) / (la * lb), -1.f, 1.f)) * eng::kRad2Deg;
}

}  // namespace

void ArrestAiController::Awake() {
    carController = GetComponent<TSSimpleCar>();
    rigid = GetComponent<eng::Rigidbody>();
    if (TSSimpleCar* car = carController.get(); car && !car->FrontWheels.empty() && car->FrontWheels.front())
        Wheel0 = car->FrontWheels.front()->gameObject();
    arrestSpeedCoef = 0;
    isWaitingPlayer = -1;
    currentMaxSpeed = originalMaxSpeed;
    myPlayer = player();
    findNetworks();
}

void ArrestAiController::OnEnable() {
    // Each chase starts afresh: a pooled car may have fled before.
    gasDirection = 1;
    resetTime = 0;
    ForceBrake = ForceTurn = 0;
    driveSteer = driveGas = driveBrake = 0;
    rayInput = 0;
    ignoreWaypointNow = 0;
    upsideDownFor_ = 0;
    sinceWaterCheck_ = 1e9f;
    inWater_ = false;
    headwayFrom_ = transform().position();
    noHeadwayFor_ = 0;
    lastCheckpoint_.reset();
}

void ArrestAiController::findNetworks() {
    // The city's networks may get their connections after the traffic exists.
    if (!myCheckpointsContainer) myCheckpointsContainer = partner::FindOptional<AITargetAllContainer>("ArrestAllContainers");
}

eng::GameObject* ArrestAiController::player() { return driver::PlayerCar(myPlayer); }

void ArrestAiController::InitCheckPoint() {
    findNetworks();
    const AITargetAllContainer* all = myCheckpointsContainer.get();
    currentCheckpoint = all ? all->GetCloseCheckpoint(transform()) : nullptr;
    lostCheckpointFor_ = 0;
}

void ArrestAiController::SetSpeedCoef(float c) {
    arrestSpeedCoef = c;
    isWaitingPlayer = -1;
    currentMaxSpeed = originalMaxSpeed * (1 + c);
}

void ArrestAiController::SetCurrentMaxSpeed(float s) { currentMaxSpeed = s * (1 + arrestSpeedCoef); }

void ArrestAiController::Update() {
    const float dt = eng::Time::deltaTime();
    Navigation(dt);
    FixedRaycasts(dt);
    SmoothCommands(dt);
    Resetting(dt);
    keepUpright(dt);
    checkWater(dt);
    keepMoving(dt);
    if (inWater_) {
        // The chase is over for this car; it waits where it went in.
        driveGas = 0;
        driveBrake = 1;
    }
    if (TSSimpleCar* car = carController.get()) car->OnAIUpdateArrest(driveSteer, driveBrake, driveGas);
}

void ArrestAiController::FixedUpdate() {
    eng::Rigidbody* rb = rigid.get();
    if (!rb) return;
    const eng::Vec3 v = rb->velocity();
    Speed = glm::length(v) * 3.6f;
    const float cap = currentMaxSpeed * coefMaxSpeed;
    if (Speed > cap && std::isfinite(cap) && Speed > 0) rb->setVelocity(v * (std::max(cap, 0.f) / Speed));
}

void ArrestAiController::Navigation(float dt) {
    eng::Transform& me = transform();
    AITargetOne* target = currentCheckpoint.get();
    if (!target) {
        // Nothing to follow (no network, or a checkpoint that leads nowhere): the rays
        // steer alone, and the networks are asked again now and then.
        lostCheckpointFor_ += dt;
        if (lostCheckpointFor_ >= kRetryNetworkAfter) {
            InitCheckPoint();
            target = currentCheckpoint.get();
        }
    }
    float w = 0;
    float distance = std::numeric_limits<float>::infinity();
    if (target) {
        myParam2Point.calculParam(me.position(), target->transform().position(), headingDegrees(me));
        distance = myParam2Point.distanceXZ;
        w = std::clamp(myParam2Point.angleXZ / 100.f, -1.f, 1.f);
        if (distance < kReachedCheckpoint) {
            lastCheckpoint_ = target;
            const AITargetAllContainer* all = myCheckpointsContainer.get();
            currentCheckpoint = all ? all->GetNextCheckpoint(*target, me) : nullptr;
            lostCheckpointFor_ = 0;
        }
    }

    if (WaitIfPlayerTooFar)
        if (eng::GameObject* p = player()) {
            const float d = Utils::DistanceFast(p->transform().position(), me.position());
            if (d > kPlayerFar) {
                if (isWaitingPlayer == -1 || isWaitingPlayer == 0) {
                    isWaitingPlayer = 1;
                    currentMaxSpeed = originalMaxSpeed * 0.5f * (1 + arrestSpeedCoef);
                }
            } else if (isWaitingPlayer == 1 || isWaitingPlayer == -1) {
                isWaitingPlayer = 0;
                currentMaxSpeed = originalMaxSpeed * (1 + arrestSpeedCoef);
            }
        }

    float raw;
    if (gasDirection != 1)
        raw = -w - rayInput;
    else
        raw = ignoreWaypointNow > 0 ? rayInput : w + rayInput;
    steerInput = std::clamp(raw, -1.f, 1.f);

    if (distance < kSlowNearCheckpoint)
        coefMaxSpeed = eng::lerp(0.6f, 1.f, distance / kSlowNearCheckpoint);
    else if (Speed >= 25 && std::abs(steerInput) > 0.15f)
        coefMaxSpeed = eng::lerp(1.f, 0.65f, std::abs(steerInput));
    else
        coefMaxSpeed = 1;
    gasInput = 1;
}

eng::Vec3 ArrestAiController::rayOrigin() const {
    eng::Vec3 o = transform().position();
    const eng::GameObject* wheel = Wheel0.get();
    o.y = (wheel ? wheel->transform().position().y : o.y) + 0.8f;
    return o;
}

void ArrestAiController::FixedRaycasts(float dt) {
    const eng::Transform& me = transform();
    ObstacleRaySettings s;
    s.layers = obstacleLayers;
    s.wideLength = float(wideRayLength);
    s.tightLength = float(tightRayLength);
    s.sideLength = float(sideRayLength);
    const ObstacleRayResult r = ObstacleRays::cast(rayOrigin(), me.forward(), me.up(), s, gameObject());
    raycasting = r.raycasting;
    if (raycasting) {
        rayInput = r.rayInput;
        if (std::abs(rayInput) > 0.1f) {
            ignoreWaypointNow = 0.01f;
            return;
        }
    } else {
        rayInput = 0;
    }
    if (ignoreWaypointNow > 0) ignoreWaypointNow -= dt;
}

void ArrestAiController::SmoothCommands(float dt) {
    driveGas = gasDirection * gasInput;
    if (ForceTurn > 0) {
        ForceTurn -= dt;
        driveSteer = float(ForceTurnSens) * 0.5f;
    } else {
        driveSteer = eng::lerp(driveSteer, steerInput, dt * 2.5f);
    }
    // The pulse brakes whatever the steering: the forced turn steers at half
    // lock throughout it, and a car still rolling back from its reverse would
    // otherwise drive forward against its own momentum.
    if (ForceBrake > 0) {
        ForceBrake -= dt;
        driveBrake = 200;
    } else {
        driveBrake = 0;
    }
}

void ArrestAiController::Resetting(float dt) {
    const eng::Rigidbody* rb = rigid.get();
    const float alongNose = rb ? glm::dot(rb->velocity(), transform().forward()) : 0.f;
    // Reversing counts at any speed: with a low cap the car could otherwise
    // back up for ever, never slow enough nor fast enough to stop.
    if (gasDirection == -1 || (Speed <= 5 && alongNose < 1)) resetTime += dt;
    if (resetTime >= 1 && gasDirection == 1) gasDirection = -1;
    if (gasDirection == -1 && (resetTime >= 3 || Speed >= 20)) {
        gasDirection = 1;
        ForceBrake = 0.2f;
        ForceTurn = 1.5f;
        ForceTurnSens = Utils::nbRandomSens();
        resetTime = 0;
    }
}

void ArrestAiController::keepUpright(float dt) {
    eng::Transform& me = transform();
    if (me.up().y >= kOnItsSide) {
        upsideDownFor_ = 0;
        return;
    }
    upsideDownFor_ += dt;
    if (upsideDownFor_ < uprightAfter) return;
    upsideDownFor_ = 0;
    ++righted_;
    // Back on its wheels a little above where it lay, facing the way it pointed.
    eng::Vec3 f = me.forward();
    f.y = 0;
    const float yaw = glm::length(f) > 0.2f ? std::atan2(f.x, f.z) * eng::kRad2Deg : me.eulerAngles().y;
    me.setPosition(me.position() + eng::vec::up * 1.5f);
    me.setEulerAngles({0, yaw, 0});
    if (eng::Rigidbody* rb = rigid.get()) {
        rb->setVelocity(eng::vec::zero);
        rb->setAngularVelocity(eng::vec::zero);
    }
}

void ArrestAiController::keepMoving(float dt) {
    eng::Transform& me = transform();
    if (inWater_ || glm::length(me.position() - headwayFrom_) > kHeadway) {
        headwayFrom_ = me.position();
        noHeadwayFor_ = 0;
        return;
    }
    noHeadwayFor_ += dt;
    if (noHeadwayFor_ < unwedgeAfter) return;
    // Backing up and turning could not free it: back on the road, as a last resort.
    const AITargetOne* from = lastCheckpoint_.get();
    const AITargetOne* to = currentCheckpoint.get();
    const eng::Vec3 at = from ? from->transform().position() : me.position() - me.forward() * 4.f;
    driver::PutBack(me, rigid.get(), at, to ? to->transform().position() : at + me.forward());
    gasDirection = 1;
    resetTime = ForceTurn = ForceBrake = 0;
    headwayFrom_ = me.position();
    noHeadwayFor_ = 0;
    ++unwedged_;
}

void ArrestAiController::checkWater(float dt) {
    sinceWaterCheck_ += dt;
    if (sinceWaterCheck_ < kWaterCheckPeriod || inWater_) return;
    sinceWaterCheck_ = 0;
    const eng::Transform& me = transform();
    bool wet = false, dry = false;
    const auto hits = eng::Physics::OverlapSphere(me.position() + me.up() * kRoofHeight, 0.2f, eng::Physics::kAllLayers,
                                                  eng::QueryTriggerInteraction::Collide);
    for (eng::Collider* c : hits) {
        if (!c->isTrigger()) continue;
        if (c->GetComponent<WaterExcept>())
            dry = true;
        else if (c->GetComponentInParent<WaterTop>())
            wet = true;
    }
    inWater_ = wet && !dry;
}

// --- checkpoint networks -------------------------------------------------------------

std::vector<AITargetOne*> AITargetOne::usableConnections() const {
    // A count larger than the list reads only what the list holds.
    const std::size_t n = std::min(std::size_t(std::max(nbConnections, 0)), allConnections.size());
    std::vector<AITargetOne*> out;
    out.reserve(n);
    for (std::size_t i = 0; i < n; ++i)
        if (AITargetOne* c = allConnections[i].get()) out.push_back(c);
    return out;
}

AITargetOne* AITargetContainer::GetCloseCheckpoint(const eng::Transform& carFrom) const {
    const eng::Vec3 from = carFrom.position(), forward = carFrom.forward();
    AITargetOne* best = nullptr;
    float bestDistance = std::numeric_limits<float>::infinity();
    AITargetOne* first = nullptr;
    for (const auto& w : waypoints) {
        AITargetOne* cp = w.get();
        if (!cp) continue;
        if (!first) first = cp;
        const eng::Vec3 to = cp->transform().position() - from;
        if (angleBetween(to, forward) > 50.f) continue;
        const float d = glm::length(to);
        if (d < bestDistance) {  // the first of equals
            bestDistance = d;
            best = cp;
        }
    }
    return best ? best : first;
}

AITargetOne* AITargetAllContainer::GetCloseCheckpoint(const eng::Transform& carFrom) const {
    const eng::Vec3 from = carFrom.position();
    const AITargetContainer* nearest = nullptr;
    float bestDistance = std::numeric_limits<float>::infinity();
    for (const auto& c : AllContainers) {
        const AITargetContainer* net = c.get();
        if (!net) continue;
        const eng::GameObject* centre = net->Center.get();
        const eng::Vec3 at = centre ? centre->transform().position() : net->transform().position();
        const float d = glm::length(at - from);
        if (d < bestDistance) {  // only a strictly nearer one replaces the first
            bestDistance = d;
            nearest = net;
        }
    }
    return nearest ? nearest->GetCloseCheckpoint(carFrom) : nullptr;
}

bool AITargetAllContainer::isBehind(const eng::Transform& carFrom, const eng::Vec3& point) {
    return angleBetween(point - carFrom.position(), carFrom.forward()) > 100.f;
}

AITargetOne* AITargetAllContainer::pickNext(const std::vector<AITargetOne*>& c, int a, const eng::Transform& carFrom) {
    const int n = int(c.size());
    if (n == 0) return nullptr;
    a = std::clamp(a, 0, n - 1);
    AITargetOne* candidate = c[std::size_t(a)];
    if (isBehind(carFrom, candidate->transform().position())) candidate = c[std::size_t(a + 1 < n ? a + 1 : 0)];
    if (!isBehind(carFrom, candidate->transform().position())) return candidate;
    if (a + 2 < n) return c[std::size_t(a + 2)];
    if (n >= 2) return c[1];
    return candidate;
}

AITargetOne* AITargetAllContainer::GetNextCheckpoint(const AITargetOne& t, const eng::Transform& carFrom) const {
    const std::vector<AITargetOne*> c = t.usableConnections();
    if (c.empty()) return nullptr;
    return pickNext(c, Utils::nbRandom(int(c.size())), carFrom);
}
