#pragma once
// Keeps a set number of traffic cars around the player. It does not own the
// cars: the game reports where each live car is, and every update the spawner
// answers with what to do — place a car here, take that one away, switch one
// to its detailed or simple model.
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Random.h"
#include "packages/traffic/LaneGraph.h"
#include "packages/traffic/SpawnPlacement.h"

namespace traffic {

struct SpawnerSettings {
    int carCount = 8;
    float nearRange = 20.f;       // within this a car goes to its detailed model
    float farRange = 30.f;        // beyond this it goes back to the simple one (hysteresis)
    float spawnMinRange = 90.f;
    float spawnMaxRange = 220.f;
    float despawnRange = 280.f;   // beyond this a car is recycled
    float halfFieldOfViewDegrees = 70.f;
    float minSpacing = 18.f;
    int maxSpawnsPerUpdate = 2;   // spreads a refill over a few updates
};

enum class SpawnEventKind { Spawned, Despawned, EnteredNearRange, LeftFarRange };

struct SpawnEvent {
    SpawnEventKind kind;
    int carId;
    LanePosition place;  // for Spawned
};

class TrafficSpawner {
public:
    TrafficSpawner(const LaneGraph& graph, SpawnerSettings settings, std::uint64_t seed);

    void setCarCount(int count);
    // Far range follows at the same margin above the near range.
    void setNearRange(float range);
    const SpawnerSettings& settings() const { return settings_; }

    // Cars start far (simple model); a position must be reported before the next update.
    void setCarPosition(int carId, const eng::Vec3& position);
    const std::vector<int>& liveCars() const { return live_; }
    bool isLive(int carId) const;
    bool isNear(int carId) const;

    // This update's events; valid until the next update, which reuses the storage.
    const std::vector<SpawnEvent>& update(const eng::Vec3& player, const eng::Vec3& cameraPosition,
                                          const eng::Vec3& cameraDirection);

private:
    struct Slot {
        bool live = false;
        bool near = false;
        eng::Vec3 position{};
    };
    int takeId();
    void despawn(int id, std::vector<SpawnEvent>& events);
    void reserveForCount();

    const LaneGraph* graph_;
    SpawnerSettings settings_;
    eng::Random random_;
    std::vector<Slot> slots_;  // indexed by car id
    std::vector<int> live_;
    std::vector<int> free_;
    // Kept between updates so that an update in steady state allocates nothing.
    std::vector<SpawnEvent> events_;
    std::vector<int> leaving_;
    std::vector<eng::Vec3> occupied_;
    std::vector<LanePosition> places_;
    SpawnScratch scratch_;
};

}  // namespace traffic
