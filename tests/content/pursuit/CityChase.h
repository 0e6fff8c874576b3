#pragma once
// The real city scene, headless and stepped with fixed time, with what the
// pursuit tests and soaks drive it by: a suspect picked from the live
// traffic, the police car placed behind it, a chasing autopilot that drives
// the police car through the game's own input (a gamepad), and a stand-in
// that follows a car without touching anything.
#include <cmath>
#include <deque>
#include <functional>
#include <string>

#include "../../engine/prefs/TempDir.h"
#include "content/city/CityLayout.h"
#include "content/freeflight/CityLayoutCache.h"
#include "content/scenes/GameScenes.h"
#include "engine/core/Random.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/input/InputInjector.h"
#include "engine/input/InputSystem.h"
#include "engine/io/PrefStore.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Runtime.h"
#include "engine/ui/UiSystem.h"
#include "game/core/Config.h"
#include "game/missions/ManageMission.h"
#include "game/missions/OneRMission.h"
#include "game/traffic/TSSimpleCar.h"
#include "game/traffic/TrafficManager.h"
#include "game/vehicle/GyroManage.h"
#include "game/vehicle/MyPlayerManager.h"

namespace pursuit_test {

inline constexpr float kFrame = 1.f / 60.f;

// The city with its traffic, loaded and run until the traffic is out.
class CityRun {
public:
    // `beforeLoad` may add modules of its own (a renderer for pictures) before the city loads.
    explicit CityRun(std::uint64_t seed = 1, void (*registerMore)() = nullptr,
                     const std::function<void(eng::Runtime&)>& beforeLoad = {}) {
        Config::ResetToInitialValues();
        eng::Random::global().setSeed(seed);
        if (!beforeLoad) eng::Screen::set(1280, 720, 96);
        eng::Prefs::open(dir.path / "profile.db");
        rt.addModule(&physics);
        if (beforeLoad) beforeLoad(rt);
        content::registerGameScenes(rt);
        if (registerMore) registerMore();
        rt.loadSceneNow("FreeFlight");
        seconds(3);
    }
    ~CityRun() {
        eng::Time::setTimeScale(1);
        eng::Prefs::close();
        Config::ResetToInitialValues();
    }
    void seconds(float s) { rt.runFrames(int(s / kFrame + 0.5f), kFrame); }
    eng::GameObject* player() const { return eng::GameObject::Find("Player"); }
    TrafficManager* traffic() const {
        eng::GameObject* g = eng::GameObject::Find("TrafficCarsContainer");
        return g ? g->GetComponent<TrafficManager>() : nullptr;
    }
    static const city::CityLayout& city() { return content::cityLayout(); }

    // The live arrestable car nearest the police car that sits on a lane with room behind it.
    TSSimpleCar* pickSuspect(float roomBehind = 50.f) const {
        TSSimpleCar* best = nullptr;
        float bestD = 1e9f;
        const eng::Vec3 from = player()->transform().position();
        for (TSSimpleCar* c : traffic()->liveCars()) {
            if (!c->CanBeArrested || !c->gameObject()->activeInHierarchy() || c->crashed) continue;
            auto on = city().lanes.nearest(c->transform().position(), 2.f, true);
            if (!on || on->along < roomBehind) continue;
            const float d = glm::length(c->transform().position() - from);
            if (d < bestD) bestD = d, best = c;
        }
        return best;
    }

    // Where a car `metres` behind `car` on its lane would stand, facing the same way.
    eng::Vec3 behindOnLane(const eng::GameObject& car, float metres, float& yawDegrees) const {
        auto on = city().lanes.nearest(car.transform().position(), 3.f, true);
        if (!on) {
            const eng::Vec3 f = car.transform().forward();
            yawDegrees = std::atan2(f.x, f.z) * eng::kRad2Deg;
            return car.transform().position() - eng::Vec3(f.x, 0, f.z) * metres;
        }
        // A car driving against its lane has "behind" further along the lane.
        const bool against = glm::dot(on->direction, car.transform().forward()) < 0;
        const float length = city().lanes.lane(on->lane).length();
        const float along = against ? std::min(length, on->along + metres) : std::max(0.f, on->along - metres);
        const eng::Vec3 d = city().lanes.directionAt(on->lane, along) * (against ? -1.f : 1.f);
        yawDegrees = std::atan2(d.x, d.z) * eng::kRad2Deg;
        return city().lanes.pointAt(on->lane, along);
    }

    // An arrest call's record, as the dispatcher fills it, with `suspect` waiting.
    OneRMission* arrestCall(TSSimpleCar* suspect, float timeleft) {
        auto* call = eng::GameObject::Create("TestArrestCall")->AddComponent<OneRMission>();
        call->Type = Config::MissionType::Arrest;
        call->PrefabID = 1;
        call->Timeleft = timeleft;
        call->Traffic = true;
        call->EarnCoin = 900;
        call->ArrestProfile = int(Config::ProfileType::Violent);
        call->DefaultObjectif = "拦截嫌疑车辆";
        if (suspect) {
            suspect->SetArrestStatus(Config::ArrestStatusType::Wait);
            call->ArrestCar = suspect;
            if (eng::GameObject* beacon = suspect->ArrestBeacon.get()) beacon->SetActive(true);
        }
        return call;
    }

    // Accept and go, through the lifecycle, as the dispatcher and the loading dialog would.
    void acceptAndGo(OneRMission* call) {
        Config::currentRMISSION = call;
        Config::myMissionManager->PreLaunchMission();
        seconds(1.1f);
        Config::myMissionManager->onClickLaunchMission();
        rt.runFrames(2, kFrame);
    }

    // Puts the police car at `at` facing `yaw`, stopped, as a scenario placement does.
    void placePlayer(const eng::Vec3& at, float yaw) {
        eng::GameObject* spot = eng::GameObject::Create("TestSpot");
        spot->transform().setPosition(at + eng::Vec3(0, 0.4f, 0));
        spot->transform().setEulerAngles({0, yaw, 0});
        Config::myMissionManager->SpawnCarMission(&spot->transform());
        eng::Destroy(spot);
    }

    // What the profile on disk holds for `key` now.
    int savedInt(const char* key, int fallback) const { return eng::PrefStore::open(dir.path / "profile.db")->getInt(key, fallback); }

    TempDir dir;
    eng::Runtime rt;
    eng::PhysicsWorld physics;
    eng::InputSystem input;
    eng::UiSystem ui;
};

// The positions a car has driven through, so a follower can take the same way.
class Trail {
public:
    void record(const eng::Vec3& p) {
        if (points_.empty() || glm::length(p - points_.back()) > 2.f) points_.push_back(p);
        if (points_.size() > 600) points_.pop_front();
    }
    // The trail point about `lead` metres beyond the trail point nearest `from`.
    eng::Vec3 aimFrom(const eng::Vec3& from, float lead) const {
        if (points_.empty()) return from;
        std::size_t nearest = 0;
        float best = 1e9f;
        for (std::size_t i = 0; i < points_.size(); ++i)
            if (float d = glm::length(points_[i] - from); d < best) best = d, nearest = i;
        float run = 0;
        std::size_t k = nearest;
        while (k + 1 < points_.size() && run < lead) run += glm::length(points_[k + 1] - points_[k]), ++k;
        return points_[k];
    }
    // The point `behind` metres back along the trail from its end.
    eng::Vec3 back(float behind) const {
        if (points_.empty()) return {};
        float run = 0;
        std::size_t k = points_.size() - 1;
        while (k > 0 && run < behind) run += glm::length(points_[k] - points_[k - 1]), --k;
        return points_[k];
    }
    bool empty() const { return points_.empty(); }

private:
    std::deque<eng::Vec3> points_;
};

// Drives the police car after a target through the game's input, as a player
// with a gamepad would: along the breadcrumbs the target leaves, slowing for
// the turns it sees ahead, straight at the target when close, backing out
// when wedged.
class ChaseAutopilot {
public:
    explicit ChaseAutopilot(eng::InputSystem& input) : pad_(input) {}
    ~ChaseAutopilot() { pad_.removePad(0); }

    void drive(eng::GameObject& me, const eng::GameObject& target, float dt) {
        const eng::Vec3 at = me.transform().position(), goal = target.transform().position();
        const eng::Vec3 f = me.transform().forward();
        if (crumbs_.empty() || glm::length(goal - crumbs_.back()) > 2.f) crumbs_.push_back(goal);
        // Crumbs reached, passed or cut past are dropped, so the way on is always the front.
        std::size_t nearest = 0;
        for (std::size_t i = 1; i < std::min<std::size_t>(crumbs_.size(), 12); ++i)
            if (glm::length(crumbs_[i] - at) < glm::length(crumbs_[nearest] - at)) nearest = i;
        crumbs_.erase(crumbs_.begin(), crumbs_.begin() + std::ptrdiff_t(nearest));
        while (crumbs_.size() > 1) {
            const eng::Vec3 d = crumbs_.front() - at;
            const float dist = glm::length(eng::Vec3(d.x, 0, d.z));
            if (dist > 7.f && !(dist < 14.f && glm::dot(d, f) < 0)) break;
            crumbs_.pop_front();
        }
        const float gap = glm::length(goal - at);
        auto bearingTo = [&](const eng::Vec3& p) {
            return eng::deltaAngle(std::atan2(f.x, f.z) * eng::kRad2Deg, std::atan2(p.x - at.x, p.z - at.z) * eng::kRad2Deg);
        };
        const float bearing = bearingTo(gap < 15.f ? goal : along(at, 11.f));
        // The sharpest turn of the way within braking reach sets the speed.
        float turn = std::abs(bearing);
        for (float ahead : {15.f, 25.f, 35.f}) turn = std::max(turn, std::abs(bearingTo(along(at, ahead))));
        const eng::Rigidbody* rb = me.GetComponent<eng::Rigidbody>();
        const float speed = rb ? glm::length(rb->velocity()) : 0.f;
        const float wanted = gap < 15.f ? 40.f : turn > 60.f ? 8.f : turn > 30.f ? 12.f : 40.f;
        stuck_ = speed < 1.5f && backFor_ <= 0 ? stuck_ + dt : 0.f;
        if (stuck_ > 1.f) backFor_ = 1.8f, backSteer_ = bearing > 0 ? -1.f : 1.f, stuck_ = 0;
        float steer = std::clamp(bearing / 30.f, -1.f, 1.f), gas = 1, brake = 0;
        if (backFor_ > 0) {
            backFor_ -= dt;
            steer = backSteer_;  // reversing with the wheels turned away swings the nose towards the aim
            gas = 0, brake = 1;
        } else if (speed > wanted + 2.f) {
            // Hard braking only with the wheels near straight: braking into a turn spins the car.
            gas = 0, brake = std::abs(steer) < 0.3f ? 1.f : 0.25f;
        } else if (speed > wanted) {
            gas = 0;
        }
        pad_.padAxis(0, eng::GamepadAxis::LeftX, steer);
        pad_.padAxis(0, eng::GamepadAxis::TriggerRight, gas);
        pad_.padAxis(0, eng::GamepadAxis::TriggerLeft, brake);
    }
    void release() {
        pad_.padAxis(0, eng::GamepadAxis::LeftX, 0);
        pad_.padAxis(0, eng::GamepadAxis::TriggerRight, 0);
        pad_.padAxis(0, eng::GamepadAxis::TriggerLeft, 0);
    }
    // After the car was put somewhere else: the old way and recovery are void.
    void restart() {
        crumbs_.clear();
        stuck_ = backFor_ = 0;
    }

private:
    // The point `lead` metres along the crumbs from `at`.
    eng::Vec3 along(const eng::Vec3& at, float lead) const {
        eng::Vec3 p = at;
        for (const eng::Vec3& c : crumbs_) {
            const float step = glm::length(c - p);
            if (step >= lead) return p + (c - p) * (lead / step);
            lead -= step, p = c;
        }
        return p;
    }

    eng::InputInjector pad_;
    std::deque<eng::Vec3> crumbs_;
    float stuck_ = 0, backFor_ = 0, backSteer_ = 0;
};

// One frame of a chase by `pilot`. An autopilot that lost the suspect for
// 3 s is put back 10 m behind it at its speed, as a player who knows the
// streets would catch up; the contact itself is always the physics' own.
// Returns true on a frame that put the police car back.
inline bool chaseFrame(CityRun& city, ChaseAutopilot& pilot, TSSimpleCar& suspect, float& lostFor) {
    pilot.drive(*city.player(), *suspect.gameObject(), kFrame);
    city.rt.runFrames(1, kFrame);
    const float gap = glm::length(suspect.transform().position() - city.player()->transform().position());
    lostFor = gap > 60.f ? lostFor + kFrame : 0.f;
    if (lostFor <= 3.f || suspect.ArrestStatus != Config::ArrestStatusType::Run) return false;
    float yaw = 0;
    const bool lights = Config::MyPlayer && Config::MyPlayer->myGyro && Config::MyPlayer->myGyro->isActive;
    city.placePlayer(city.behindOnLane(*suspect.gameObject(), 10, yaw), yaw);
    if (lights) Config::MyPlayer->myGyro->SetForceGyro(true);  // the placement switched them off
    const eng::Vec3 heading(std::sin(yaw * eng::kDeg2Rad), 0, std::cos(yaw * eng::kDeg2Rad));
    const float speed = suspect.body ? glm::length(suspect.body->velocity()) : 0.f;
    if (auto* rb = city.player()->GetComponent<eng::Rigidbody>()) rb->setVelocity(heading * std::max(15.f, speed));
    Config::Step = Config::stepInGameButNotReady;  // a placement holds the car until the next throttle
    pilot.restart();
    lostFor = 0;
    return true;
}

// The police car turned into a stand-in that touches nothing and follows a
// car `gap` metres behind along its trail (the traffic still gathers round it).
class GhostPlayer {
public:
    GhostPlayer(eng::GameObject& player, float gap) : player_(&player), gap_(gap) {
        if (auto* m = player.GetComponent<MyPlayerManager>()) m->setEnabled(false);
        if (auto* rb = player.GetComponent<eng::Rigidbody>()) rb->setKinematic(true);
        for (eng::Collider* c : player.GetComponentsInChildren<eng::Collider>(true)) c->setEnabled(false);
    }
    void follow(const eng::GameObject& car) {
        trail_.record(car.transform().position());
        const eng::Vec3 p = trail_.back(gap_), ahead = trail_.back(std::max(0.f, gap_ - 6.f));
        player_->transform().setPosition(p + eng::Vec3(0, 0.3f, 0));
        if (glm::length(ahead - p) > 0.5f)
            player_->transform().setEulerAngles({0, std::atan2(ahead.x - p.x, ahead.z - p.z) * eng::kRad2Deg, 0});
    }

private:
    eng::GameObject* player_;
    float gap_;
    Trail trail_;
};

}  // namespace pursuit_test
