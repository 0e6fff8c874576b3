#pragma once
// The city's roads as the generator lays them out: nodes where roads meet or
// bend, and roads between them with their lanes, widths and sidewalks. The
// lane graph for traffic is built from this, and so are the road meshes.
#include <vector>

#include "content/city/OrientedBox.h"
#include "content/city/SceneryLayer.h"
#include "packages/traffic/RoadGraphInput.h"

namespace city {

enum class RoadKind { Boulevard, Avenue, Street, Ring, SuburbStreet, CountryRoad };
enum class RoadStructure { Surface, Bridge, Tunnel };

struct CityRoadNode {
    eng::Vec3 position{};
    bool trafficLights = false;
    int degree = 0;  // number of roads meeting here; 1 is a dead end with a turning loop
};

struct CityRoad {
    int from = 0, to = 0;
    std::vector<eng::Vec3> shape;  // interior points, from -> to
    RoadKind kind = RoadKind::Street;
    RoadStructure structure = RoadStructure::Surface;
    int lanesForward = 1, lanesBackward = 1;  // lanesBackward 0: one-way from -> to
    float laneWidth = 3.5f;
    float medianWidth = 0.f;
    float sidewalkWidth = 3.f;  // each side; 0 for country roads, bridges keep a narrow walkway
    float speedLimit = 13.9f;   // m/s
    int priority = 0;
    SceneryLayer layer = SceneryLayer::Ground;

    bool oneWay() const { return lanesBackward == 0 || lanesForward == 0; }
    float carriagewayHalfWidth() const;
    float totalHalfWidth() const { return carriagewayHalfWidth() + sidewalkWidth; }
};

struct Bridge {
    int road = -1;
    eng::Vec3 start{}, end{};  // deck ends on the banks
    float deckHeight = 0.f;    // top of the deck
    float width = 0.f;         // deck width, kerb to kerb plus walkways
    SceneryLayer layer = SceneryLayer::Ground;
    float span() const;
    OrientedBox deck() const;  // the deck slab, 1 m thick
};

struct TunnelPortal {
    eng::Vec3 position{};  // floor centre at the mouth
    float yawDegrees = 0;  // looking into the tunnel
};

struct Tunnel {
    int road = -1;
    float width = 12.f;
    float height = 6.f;                // floor to ceiling
    std::vector<OrientedBox> tube;     // covered part, one box per straight piece (walls, roof, floor)
    std::vector<TunnelPortal> portals;
    OrientedBox waterException;        // where the river's water does not count
    SceneryLayer layer = SceneryLayer::Ground;
};

// The paved loop at a dead end where traffic turns round.
struct TurningCircle {
    int node = -1;
    eng::Vec3 center{};
    float radius = 10.f;
    SceneryLayer layer = SceneryLayer::Ground;
};

struct RoadNetwork {
    std::vector<CityRoadNode> nodes;
    std::vector<CityRoad> roads;
    std::vector<Bridge> bridges;
    std::vector<TurningCircle> turningCircles;
    Tunnel tunnel;

    int addNode(const eng::Vec3& p, bool lights = false);
    int addRoad(const CityRoad& road);
    // from, shape..., to.
    std::vector<eng::Vec3> polyline(int road) const;
    void countDegrees();
    int nodeRoad(int node) const;  // the first road touching a node, -1 for none
    traffic::RoadGraphInput toGraphInput() const;
};

}  // namespace city
