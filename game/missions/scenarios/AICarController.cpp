// The escorted car's frame: held while the game is not being played; then the
// speed cap, the start delay, the stand-still count, navigation, obstacle
// rays, the command feed to the vehicle and the stuck recovery.
#include "game/missions/scenarios/AICarController.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "game/core/Config.h"
#include "game/core/Utils.h"
#include "game/missions/scenarios/EscortCarPhysic.h"
#include "game/missions/scenarios/EscortRoute.h"
#include "game/traffic/DriverRecovery.h"
#include "game/traffic/ObstacleRays.h"
#include "game/vehicle/MyPlayerManager.h"

namespace {

constexpr float kPlayerFar = 90.f;     // m, Manhattan
constexpr float kCrashAfterStill = 9;  // s standing still in total

// Heading in degrees from +Z towards +X: a forward of (0,0,1) gives 0 and (1,0,0) gives 90. The
// vertical part is dropped.
float headingDegrees(const eng::Transform& t) {
    const eng::Vec3 f = t.forward();
    return std::atan2(f.x, f.z) * eng::kRad2Deg;
}

// The sign of 0 counts as positive.
bool positive(float v) { return v >= 0; }

}  // namespace

void AICarController::Awake() {
    carController = GetComponent<SimpleCarPhysic>();
    rigid = GetComponent<eng::Rigidbody>();
    IsCrashed = IsFinnished = false;
    if (eng::ParticleSystem* smoke = crashedSmokes.get()) smoke->gameObject()->SetActive(false);
    steerWhenFinish = float(Utils::nbRandomSens());
    // The cap exists twice, in km/h and in m/s, and both must change together: Update compares
    // with the first and scales with the second. 100 km/h is about 27.8 m/s.
    currentMaxSpeed = originalMaxSpeed;
    maximumSpeedDiv36 = originalMaxSpeed / 3.6f;
    myPlayer = player();
}

eng::GameObject* AICarController::player() { return driver::PlayerCar(myPlayer); }

// A missing route container counts as an empty route, the case that Start and Update test for.
int AICarController::routeLength() const {
    const EscortWaypointContainer* route = waypointsContainer.get();
    return route ? int(route->waypoints.size()) : 0;
}

eng::Vec3 AICarController::offsetPoint(int i) const {
    const EscortWaypointContainer* route = waypointsContainer.get();
    // An index off the route, or an empty slot, gives back the present aim, so the car keeps its
    // target.
    if (!route || i < 0 || i >= int(route->waypoints.size()) || !route->waypoints[std::size_t(i)]) return currentCheckpointPos;
    const eng::Transform& wp = route->waypoints[std::size_t(i)]->transform();
    // r in tenths of a metre, spread evenly over the width.
    const int r = Utils::nbRandom(10 * std::max(OffsetCheckpointPos, 0));
    // Centres the draw on the waypoint: with a width of 6 m, r = 45 gives 4.5 - 3, which is 1.5 m
    // to its right.
    return wp.position() + wp.right() * (float(r) / 10.f - 0.5f * float(OffsetCheckpointPos));
}

void AICarController::Start() {
    if (aiType != AIType::FollowWaypoints) return;
    if (routeLength() == 0) {
        eng::logLine("AICarController: " + gameObject()->name + " has no route, it stays where it is");
        warnedNoRoute_ = true;
        return;
    }
    // The index may be preset, so it is brought onto the route before use. The empty route has to
    // return first, because std::clamp needs an upper bound that is not below the lower one.
    currentWaypoint = std::clamp(currentWaypoint, 0, routeLength() - 1);
    currentCheckpointPos = offsetPoint(currentWaypoint);
}

// Sets the wanted inputs to full brake, no gas and a share of steerWhenFinish. They reach the
// vehicle when CommandFeed runs.
void AICarController::hold(float steerShare) {
    steerInput = steerWhenFinish * steerShare;
    gasInput = 0;
    brakeInput = 1;
}

void AICarController::Update() {
    const float dt = eng::Time::deltaTime();
    if (Config::Step != Config::stepInGame && Config::Step != Config::stepWinMission) {
        hold(0.05f);
        CommandFeed(dt);
        return;
    }
    if (eng::Rigidbody* rb = rigid.get()) {
        const eng::Vec3 v = rb->velocity();
        Speed = glm::length(v) * 3.6f;
        // Scales the velocity down to the cap and keeps its direction: 125 km/h under a cap of 100
        // is multiplied by 0.8. Speed keeps the value measured before the cut for the rest of the
        // frame.
        if (Speed > currentMaxSpeed && Speed > 0) rb->setVelocity(v * (maximumSpeedDiv36 * 3.6f / Speed));
    }
    // Held frames return above, so the delay runs down in played time only. Returning before the
    // standstill count keeps the wait from crashing the car.
    if (waitBegin != 0 && countBegin < waitBegin) {
        countBegin = std::min(countBegin + dt, waitBegin);
        return;
    }
    if (routeLength() == 0) {
        // Nothing to drive: held, and never counted as standing still (that would end the escort).
        hold(0.f);
        CommandFeed(dt);
        return;
    }
    // Moving again does not clear this total: three stops of 4 s each pass the 9 s limit.
    if (Speed < 1 && !IsFinnished && CrashIfStoped) {
        countArreter += dt;
        if (countArreter > kCrashAfterStill) GoingCrash();
    }
    // Navigation runs before the rays, so it steers with the rayInput of the frame before.
    // CommandFeed follows it to pass on this frame's inputs, and a change of direction by
    // StuckRecovery reaches the gas on the next frame.
    Navigation();
    if (AvoidObject) FixedRaycasts();
    CommandFeed(dt);
    StuckRecovery(dt);
    KeepMoving(dt);
}

void AICarController::Navigation() {
    SimpleCarPhysic* vehicle = carController.get();
    if (vehicle) vehicle->speed = Speed;
    // A crashed or finished car still comes through here each frame; the early return freezes its
    // lap and waypoint.
    if (IsCrashed || IsFinnished) {
        if (eng::Rigidbody* rb = rigid.get()) rb->setDrag(0.3f);
        hold(0.02f);
        return;
    }
    eng::Transform& me = transform();
    myParam2Point.calculParam(me.position(), currentCheckpointPos, headingDegrees(me));

    if (WaitIfPlayerTooFar)
        if (eng::GameObject* p = player()) {
            const float d = Utils::DistanceFast(p->transform().position(), me.position());
            // A cap of 100 km/h drops to 50 beyond the limit and returns to 100 at or inside it.
            // The m/s form is then recomputed, so that the cut in Update uses the same cap.
            if (d > kPlayerFar && currentMaxSpeed == originalMaxSpeed)
                currentMaxSpeed = originalMaxSpeed * 0.5f;
            else if (d <= kPlayerFar && currentMaxSpeed != originalMaxSpeed)
                currentMaxSpeed = originalMaxSpeed;
            maximumSpeedDiv36 = currentMaxSpeed / 3.6f;
        }

    // An aim 55 degrees or more to the side asks for full steering; 22 degrees asks for 0.4.
    const float w = std::clamp(myParam2Point.angleXZ / 55.f, -1.f, 1.f);
    float raw;
    // Rolling backwards, the same steering swings the nose the other way, so both parts change
    // sign. In reverse the waypoint keeps its say even when ignoreWaypointNow is set.
    if (vehicle && vehicle->direction != 1)
        raw = -w - rayInput;
    else
        raw = ignoreWaypointNow ? rayInput : w + rayInput;
    steerInput = std::clamp(raw, -1.f, 1.f);

    if (inBrakeZone) {
        // With a target of 40 km/h, a speed of 60 gives half brake, and a speed of 20 gives half
        // gas.
        const float target = maximumSpeedInBrakeZone;
        // A zone that asks for a standstill (or less) is a full stop, not 0 / 0.
        brakeInput = target > 0 ? eng::lerp(0.f, 1.f, (Speed - target) / target) : 1.f;
        gasInput = target > 0 ? eng::lerp(1.f, 0.f, Speed / target) : 0.f;
    } else {
        // Outside a zone the gas stays full and curve braking is laid over it: from 25 km/h on, a
        // steering of 0.6 brakes at 0.39.
        brakeInput = (Speed >= 25 && std::abs(steerInput) > 0.3f) ? 0.65f * std::abs(steerInput) : 0.f;
        gasInput = 1;
    }

    eng::Vec3 aim = currentCheckpointPos;
    // The aim is put at the car's own height, so a waypoint placed above or below the road can
    // still be reached.
    aim.y = me.position().y;
    if (glm::length(me.InverseTransformPoint(aim)) < float(nextWaypointPassRadius)) {
        currentWaypoint += 1;
        if (currentWaypoint >= routeLength()) {
            // Passing the last waypoint completes a lap. With nbLap at 1 the first pass ends the
            // drive, and currentWaypoint then stays one past the end; otherwise the route starts
            // over at 0.
            lap += 1;
            if (lap >= nbLap) {
                IsFinnished = true;
                return;
            }
            currentWaypoint = 0;
        }
        currentCheckpointPos = offsetPoint(currentWaypoint);
    }
}

float AICarController::rayHeight() const {
    const SimpleCarPhysic* vehicle = carController.get();
    if (vehicle && !vehicle->FrontWheels.empty() && vehicle->FrontWheels.front())
        return vehicle->FrontWheels.front()->transform().position().y + 0.8f;
    return transform().position().y + 1.2f;  // a car without front wheels: about the same height
}

void AICarController::FixedRaycasts() {
    const eng::Transform& me = transform();
    ObstacleRaySettings s;
    s.layers = obstacleLayers;
    s.wideLength = float(wideRayLength);
    s.tightLength = float(tightRayLength);
    s.sideLength = float(sideRayLength);
    eng::Vec3 origin = me.position();
    origin.y = rayHeight();
    const ObstacleRayResult r = ObstacleRays::cast(origin, me.forward(), me.up(), s, gameObject());
    raycasting = r.raycasting;
    // Without a hit the value is cleared, or an old obstacle would go on steering the car.
    rayInput = raycasting ? r.rayInput : 0.f;
    // A weak answer such as 0.05 is added to the waypoint steering, while 0.3 replaces it when
    // driving forward.
    ignoreWaypointNow = raycasting && std::abs(rayInput) > 0.1f;
}

void AICarController::CommandFeed(float dt) {
    SimpleCarPhysic* vehicle = carController.get();
    if (!vehicle) return;
    // Gas stays full up to 90% of the cap and fades to nothing at the cap: with 100 km/h, a speed
    // of 95 gets half.
    const float share = currentMaxSpeed > 0 ? std::clamp(10 * (1 - Speed / currentMaxSpeed), 0.f, 1.f) : 0.f;
    vehicle->gasInput = vehicle->direction * gasInput * share;

    float s = vehicle->steerInput;
    const float t = steerInput;
    if (positive(s) != positive(t)) {
        if (s < 0) {
            // Coming from the left side, the command first returns to centre and stops there: at
            // the default 1.5 per second, -0.6 takes 0.4 s.
            s += dt * SteerATT;
            if (s > 0) s = 0;
        } else if (s > 0) {
            s -= dt * SteerATT;
            if (s < t) s = 0;
        }
    }
    // Building up is slower: at the default 0.3 per second, going from 0 to 0.6 takes 2 s.
    if (std::abs(s) < std::abs(t)) s = eng::moveTowards(s, t, dt * SteerACC);
    vehicle->steerInput = s;

    // While the timer set after backing up runs, Navigation's brake value is not passed on.
    if (ForceBrake > 0) {
        ForceBrake -= dt;
        if (std::abs(s) < 0.1f) vehicle->brakeInput = 200;
    } else {
        vehicle->brakeInput = brakeInput;
    }
}

void AICarController::StuckRecovery(float dt) {
    SimpleCarPhysic* vehicle = carController.get();
    if (!vehicle) return;
    const eng::Rigidbody* rb = rigid.get();
    const float alongNose = rb ? glm::dot(rb->velocity(), transform().forward()) : 0.f;
    // Backing up counts at any speed, so it always ends.
    if (vehicle->direction == -1 || (Speed <= 5 && alongNose < 1)) resetTime += dt;
    // Reverse starts at 2 s of resetTime and ends at 4 s, so it lasts about 2 s, or less if the
    // car reaches 20 km/h first. Clearing resetTime afterwards gives forward driving a fresh 2 s.
    if (resetTime >= 2 && vehicle->direction == 1) vehicle->direction = -1;
    if (vehicle->direction == -1 && (resetTime >= 4 || Speed >= 20)) {
        vehicle->direction = 1;
        ForceBrake = 0.2f;
        resetTime = 0;
    }
}

void AICarController::KeepMoving(float dt) {
    eng::Transform& me = transform();
    // Held in a brake zone (one of zero speed stops it) is waiting, not wedged.
    if (IsCrashed || IsFinnished || inBrakeZone || glm::length(me.position() - headwayFrom_) > kHeadway) {
        headwayFrom_ = me.position();
        noHeadwayFor_ = 0;
        return;
    }
    noHeadwayFor_ += dt;
    if (noHeadwayFor_ < unwedgeAfter) return;
    // Backing up could not free it: back on the route, as a last resort.
    const EscortWaypointContainer* route = waypointsContainer.get();
    // While waypoint 0 is the aim there is no passed one, also at the start of a new lap; the car
    // is then put 4 m behind where it stands.
    const int passed = currentWaypoint - 1;
    const bool hasPassed = route && passed >= 0 && passed < int(route->waypoints.size()) && route->waypoints[std::size_t(passed)];
    const eng::Vec3 at = hasPassed ? route->waypoints[std::size_t(passed)]->transform().position() : me.position() - me.forward() * 4.f;
    driver::PutBack(me, rigid.get(), at, currentCheckpointPos);
    if (SimpleCarPhysic* vehicle = carController.get()) vehicle->direction = 1;
    // Cleared so that a reverse or forced brake begun at the old place does not carry on at the
    // new one.
    resetTime = ForceBrake = 0;
    headwayFrom_ = me.position();
    noHeadwayFor_ = 0;
    ++unwedged_;
}

void AICarController::refreshBrakeZone() {
    // Drops zones that are gone or that the car has fully left. The latest one remaining sets the
    // speed: entering a 30 zone and then a 10 zone gives 10, and leaving the second brings back
    // 30.
    std::erase_if(zones_, [](const ZoneInside& z) { return !z.zone || z.colliders <= 0; });
    inBrakeZone = !zones_.empty();
    maximumSpeedInBrakeZone = inBrakeZone ? zones_.back().zone->targetSpeed : 0.f;
}

void AICarController::OnTriggerEnter(eng::Collider& other) {
    // A zone may be several trigger boxes under the object that carries it.
    EscortBrakeZone* zone = other.GetComponentInParent<EscortBrakeZone>();
    if (!zone) return;
    // Each of the car's colliders enters on its own: count them, so the zone ends with the last.
    auto it = std::find_if(zones_.begin(), zones_.end(), [zone](const ZoneInside& z) { return z.zone.get() == zone; });
    if (it != zones_.end())
        ++it->colliders;
    else
        zones_.push_back({zone, 1});
    refreshBrakeZone();
}

void AICarController::OnTriggerExit(eng::Collider& other) {
    EscortBrakeZone* zone = other.GetComponentInParent<EscortBrakeZone>();
    if (!zone) return;
    // The count falls by one per collider, so a zone entered by two colliders holds until both are
    // out.
    for (ZoneInside& z : zones_)
        if (z.zone.get() == zone) --z.colliders;
    refreshBrakeZone();
}

void AICarController::OnCollisionEnter(const eng::Collision& collision) {
    const eng::GameObject* other = collision.gameObject;
    if (!other || !other->CompareTag("Player")) return;
    // relativeVelocity is in m/s, unlike Speed: the default limit of 10 equals 36 km/h.
    if (carCanCrash && glm::length(collision.relativeVelocity) > minSpdForCrash) GoingCrash();
}

// Only raises the flag; the braking comes from the next Navigation call.
void AICarController::ForceFinnish() {
    if (eng::GameObject* light = Gyrophare.get()) light->SetActive(false);
    IsFinnished = true;
}

void AICarController::GoingCrash() {
    // A standstill and a collision can both lead here; the first call wins, so smoke and sounds
    // start once.
    if (IsCrashed) return;
    if (SimpleCarPhysic* vehicle = carController.get())
        if (eng::AudioSource* engine = vehicle->audioSource.get()) engine->Stop();
    IsCrashed = true;
    if (eng::ParticleSystem* smoke = crashedSmokes.get()) {
        smoke->gameObject()->SetActive(true);
        smoke->Play();
        if (auto* hiss = smoke->GetComponent<eng::AudioSource>()) hiss->Play();
    }
}
