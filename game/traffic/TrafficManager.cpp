#include "game/traffic/TrafficManager.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/scene/Assets.h"
#include "engine/scene/Runtime.h"
#include "game/core/ManageQuality.h"
#include "game/traffic/TSSimpleCar.h"
#include "game/traffic/TrafficCarAI.h"
#include "game/traffic/TrafficNavigation.h"

void TrafficManager::Start() {
    if (!lanes) {
        eng::logLine("TrafficManager: no lane graph, no traffic");
        return;
    }
    spawner_ = std::make_unique<traffic::TrafficSpawner>(*lanes, settings, seed);
    // Room for a full city's reports and events up front: a frame then refills them without allocating.
    const auto cars = std::size_t(std::max(0, settings.carCount));
    reports_.reserve(cars + 1);
    events_.reserve(2 * cars + std::size_t(std::max(0, settings.maxSpawnsPerUpdate)));
    linkQuality();
}

void TrafficManager::linkQuality() {
    eng::GameObject* fps = eng::GameObject::Find("Fps");
    ManageQuality* q = fps ? fps->GetComponent<ManageQuality>() : nullptr;
    if (!q) return;
    quality_ = q;
    q->myFTS = spawner_.get();
    // The quality manager may have applied its level before the spawner existed.
    if (q->currentTrafficCount() > 0) {
        spawner_->setCarCount(q->currentTrafficCount());
        spawner_->setNearRange(q->currentDetailedRange());
    }
}

void TrafficManager::OnDestroy() {
    if (ManageQuality* q = quality_.get())
        if (q->myFTS == spawner_.get()) q->myFTS = nullptr;
}

eng::GameObject* TrafficManager::findPlayer() {
    if (!player_) {
        eng::GameObject* p = eng::GameObject::Find("Player");
        player_ = p ? p : eng::GameObject::FindWithTag("Player");
    }
    return player_.get();
}

void TrafficManager::Update() {
    if (!spawner_) return;
    const float dt = eng::Time::deltaTime();
    sinceSpawner_ += dt;
    if (sinceSpawner_ >= spawnerPeriod) {
        sinceSpawner_ = 0;
        runSpawner();
        releaseOrphans();
    }

    reports_.clear();
    for (int id : spawner_->liveCars())
        if (TrafficCarAI* ai = carAI(id); ai && ai->isActiveAndEnabled()) {
            traffic::CarOnLane r = ai->report();
            if (r.lane >= 0) reports_.push_back(r);
        }
    addPlayerToOccupancy(dt);
    occupancy_.rebuild(*lanes, reports_);

    const float time = eng::Time::time();
    auto drive = [&](TrafficCarAI* ai) {
        if (ai && ai->isActiveAndEnabled()) ai->drive(occupancy_, time, dt);
    };
    for (int id : spawner_->liveCars()) drive(carAI(id));
    for (auto& o : orphans_)
        if (eng::GameObject* obj = o.get()) drive(obj->GetComponent<TrafficCarAI>());
}

void TrafficManager::addPlayerToOccupancy(float dt) {
    eng::GameObject* p = player_.get();
    if (!p) return;
    const eng::Vec3 at = p->transform().position();
    float speed = 0;
    if (hasPlayerPosition_ && dt > 0) {
        eng::Vec3 d = at - lastPlayerPosition_;
        speed = std::sqrt(d.x * d.x + d.z * d.z) / dt;
    }
    lastPlayerPosition_ = at;
    hasPlayerPosition_ = true;
    if (!std::isfinite(at.x) || !std::isfinite(at.z) || !std::isfinite(speed)) return;
    auto onLane = lanes->nearest(at, 3.f);
    if (!onLane) return;
    // Only on a lane it drives along: a player crossing or coming the other way is not queued behind.
    const eng::Vec3 f = p->transform().forward();
    if (f.x * onLane->direction.x + f.z * onLane->direction.z < 0.5f) return;
    traffic::CarOnLane me;
    me.carId = kPlayerOccupancyId;
    me.lane = onLane->lane;
    me.along = onLane->along;
    me.speed = speed;
    reports_.push_back(me);
}

void TrafficManager::runSpawner() {
    eng::GameObject* p = findPlayer();
    if (!p) return;  // nothing to keep traffic around
    for (int id : spawner_->liveCars())
        if (eng::GameObject* obj = pool_[std::size_t(id)].get()) spawner_->setCarPosition(id, obj->transform().position());

    const eng::Vec3 at = p->transform().position();
    eng::Vec3 eye = at - p->transform().forward() * 8.f;
    eng::Vec3 look = p->transform().forward();
    if (eng::Camera* cam = eng::Camera::main()) {
        eye = cam->transform().position();
        look = cam->transform().forward();
    }
    events_ = spawner_->update(at, eye, look);
    for (const traffic::SpawnEvent& e : events_) {
        switch (e.kind) {
            case traffic::SpawnEventKind::Spawned:
                spawn(e);
                break;
            case traffic::SpawnEventKind::Despawned:
                if (TSSimpleCar* c = car(e.carId); c && c->ArrestStatus != Config::ArrestStatusType::None)
                    keepSuspect(e.carId);
                else if (eng::GameObject* obj = pool_[std::size_t(e.carId)].get())
                    obj->SetActive(false);
                break;
            case traffic::SpawnEventKind::EnteredNearRange:
                if (TrafficCarAI* ai = carAI(e.carId)) ai->raiseCloserRange();
                break;
            case traffic::SpawnEventKind::LeftFarRange:
                if (TrafficCarAI* ai = carAI(e.carId)) ai->raiseFarRange();
                break;
        }
    }
}

void TrafficManager::spawn(const traffic::SpawnEvent& e) {
    const auto id = std::size_t(e.carId);
    if (pool_.size() <= id) {
        pool_.resize(id + 1);
        ais_.resize(id + 1);
    }
    const eng::Vec3 at = e.place.point;
    const float yaw = std::atan2(e.place.direction.x, e.place.direction.z) * eng::kRad2Deg;
    const eng::Quat rotation = eng::eulerToQuat({0, yaw, 0});
    auto configure = [&](eng::GameObject* obj) {
        if (auto* ai = obj->GetComponent<TrafficCarAI>()) {
            ai->ID = e.carId;
            ai->resetMotion(at);
        }
        if (auto* nav = obj->GetComponent<TrafficNavigation>())
            nav->bind(*lanes, e.carId, seed * 7919u + std::uint64_t(++spawnCount_), e.place.lane, e.place.along);
    };
    if (eng::GameObject* obj = pool_[id].get()) {
        obj->transform().setPosition(at);
        obj->transform().setRotation(rotation);
        configure(obj);
        obj->SetActive(true);  // the car's enabling puts it back to a fresh imposter
        return;
    }
    if (carAssets.empty()) {
        if (!warnedNoAssets_) eng::logLine("TrafficManager: no car assets, traffic stays empty");
        warnedNoAssets_ = true;
        return;
    }
    const std::string& path = carAssets[id % carAssets.size()];
    if (!eng::Assets::exists(path)) {
        // Once per path: the spawner asks again every period and the log would fill up.
        if (missingAssets_.insert(path).second) eng::logLine("TrafficManager: no car asset " + path + ", that car stays away");
        return;
    }
    auto prefab = eng::Assets::LoadPrefab(path);
    if (!prefab) return;  // Load logged it
    // One batch around the build, so the car's ID is set before its behaviours wake.
    eng::Runtime::Batch batch;
    eng::GameObject* obj = eng::Instantiate(*prefab, at, rotation);
    if (!obj) return;
    configure(obj);
    pool_[id] = obj;
    ais_[id] = obj->GetComponent<TrafficCarAI>();
}

void TrafficManager::keepSuspect(int id) {
    // A suspect the player left far behind stays in play until its mission lets it go.
    auto& slot = pool_[std::size_t(id)];
    orphans_.push_back(slot);
    slot.reset();
    ais_[std::size_t(id)].reset();
}

void TrafficManager::releaseOrphans() {
    std::erase_if(orphans_, [](eng::Ref<eng::GameObject>& o) {
        eng::GameObject* obj = o.get();
        if (!obj) return true;
        auto* c = obj->GetComponent<TSSimpleCar>();
        if (c && c->ArrestStatus != Config::ArrestStatusType::None) return false;
        eng::Destroy(obj);
        return true;
    });
}

std::vector<TSSimpleCar*> TrafficManager::liveCars() const {
    std::vector<TSSimpleCar*> out;
    if (!spawner_) return out;
    std::vector<int> ids = spawner_->liveCars();
    std::sort(ids.begin(), ids.end());
    for (int id : ids)
        if (TSSimpleCar* c = car(id)) out.push_back(c);
    // A pause of all traffic must reach a suspect the spawner let go as well.
    for (const auto& o : orphans_)
        if (eng::GameObject* obj = o.get())
            if (auto* c = obj->GetComponent<TSSimpleCar>()) out.push_back(c);
    return out;
}

TSSimpleCar* TrafficManager::car(int id) const {
    if (id < 0 || std::size_t(id) >= pool_.size()) return nullptr;
    eng::GameObject* obj = pool_[std::size_t(id)].get();
    return obj ? obj->GetComponent<TSSimpleCar>() : nullptr;
}

TrafficCarAI* TrafficManager::carAI(int id) const {
    if (id < 0 || std::size_t(id) >= pool_.size()) return nullptr;
    eng::GameObject* obj = pool_[std::size_t(id)].get();
    if (!obj) return nullptr;
    TrafficCarAI* ai = ais_[std::size_t(id)].get();
    // The AI found at build time, unless it went (then the object is asked, as before).
    return ai && ai->gameObject() == obj ? ai : obj->GetComponent<TrafficCarAI>();
}

float TrafficManager::currentMaxSpeed(int id) const {
    eng::GameObject* obj = id >= 0 && std::size_t(id) < pool_.size() ? pool_[std::size_t(id)].get() : nullptr;
    auto* nav = obj ? obj->GetComponent<TrafficNavigation>() : nullptr;
    return nav ? nav->currentMaxSpeed() : 1000.f;
}

void TrafficManager::setCarTrafficControl(int id, bool on) {
    eng::GameObject* obj = id >= 0 && std::size_t(id) < pool_.size() ? pool_[std::size_t(id)].get() : nullptr;
    if (!obj) return;
    if (auto* ai = obj->GetComponent<TrafficCarAI>()) ai->setEnabled(on);
    if (auto* nav = obj->GetComponent<TrafficNavigation>()) nav->setEnabled(on);
}
