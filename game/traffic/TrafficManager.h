#pragma once
// The city's traffic: keeps the spawner's number of cars around the player as
// scene objects built from the named car assets, recycles them, and runs the
// traffic update of every car each frame (occupancy, lane following, the
// cars' handlers). Place one in the city scene and set its fields.
//
//   auto* tm = obj->AddComponent<TrafficManager>();
//   tm->lanes = &layout.lanes;           // must outlive the scene
//   tm->carAssets = content::trafficCarAssetPaths();
#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/scene/GameObject.h"
#include "packages/traffic/LaneOccupancy.h"
#include "packages/traffic/TrafficSpawner.h"

class ManageQuality;
class TSSimpleCar;
class TrafficCarAI;

class TrafficManager : public eng::Behaviour {
public:
    const traffic::LaneGraph* lanes = nullptr;
    traffic::SpawnerSettings settings;
    std::vector<std::string> carAssets;  // prefab paths, used in turn by car ID
    std::uint64_t seed = 1;
    float spawnerPeriod = 0.25f;  // s between spawner updates (placing, recycling, range events)

    // The player joins the lane occupancy under this ID (no traffic car reaches it),
    // so cars keep their distance behind it and never claim a junction ahead of it.
    static constexpr int kPlayerOccupancyId = 1 << 20;

    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // The spawner the quality manager tunes; null until the first frame.
    traffic::TrafficSpawner* spawner() { return spawner_.get(); }
    // The live traffic cars: the spawner's by ascending ID, then any suspect kept
    // in play after the spawner let it go. The dispatcher picks and pauses from it.
    std::vector<TSSimpleCar*> liveCars() const;
    TSSimpleCar* car(int id) const;
    TrafficCarAI* carAI(int id) const;
    // The cars' navigation cap now (lanes carry 1000 unless set otherwise).
    float currentMaxSpeed(int id) const;
    // Traffic AI and navigation of one car on or off (a chase takes them away).
    void setCarTrafficControl(int id, bool on);
    // Who is where on the lanes as of this frame's traffic update, the player included.
    const traffic::LaneOccupancy& occupancy() const { return occupancy_; }

private:
    void linkQuality();
    void runSpawner();
    void spawn(const traffic::SpawnEvent& e);
    eng::GameObject* build(int id);
    void addPlayerToOccupancy(float dt);
    void keepSuspect(int id);
    void releaseOrphans();
    eng::GameObject* findPlayer();

    std::unique_ptr<traffic::TrafficSpawner> spawner_;
    std::vector<eng::Ref<eng::GameObject>> pool_;  // by car ID; inactive when not live
    std::vector<eng::Ref<TrafficCarAI>> ais_;      // by car ID: each car's AI, found once (a lookup per car per frame shows)
    // Suspects the spawner recycled mid-mission: kept in play until released.
    std::vector<eng::Ref<eng::GameObject>> orphans_;
    eng::Ref<ManageQuality> quality_;
    eng::Ref<eng::GameObject> player_;
    eng::Ref<eng::GameObject> camera_;
    traffic::LaneOccupancy occupancy_;
    std::vector<traffic::CarOnLane> reports_;
    std::vector<traffic::SpawnEvent> events_;
    float sinceSpawner_ = 1e9f;
    eng::Vec3 lastPlayerPosition_{0};
    bool hasPlayerPosition_ = false;
    long spawnCount_ = 0;
    bool warnedNoAssets_ = false;
    std::set<std::string> missingAssets_;
};
