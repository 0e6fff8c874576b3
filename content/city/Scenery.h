#pragma once
// What stands in the city: buildings, parks, trees, street furniture, lots,
// sidewalks and kerbs. Each item names the layer it is rendered and collided on.
#include <vector>

#include "content/city/OrientedBox.h"
#include "content/city/SceneryLayer.h"

namespace city {

enum class BuildingShape { Box, SteppedTower, LShape, House };
enum class WindowStyle { Grid, Bands, Curtain, Sparse };
enum class BuildingUse { Downtown, Suburban, Farm };

struct Building {
    BuildingShape shape = BuildingShape::Box;
    BuildingUse use = BuildingUse::Downtown;
    OrientedBox footprint;           // the whole plot the parts stand on, ground level at footprint.center.y
    std::vector<OrientedBox> parts;  // solid volumes; the scene builder places one box each
    float height = 10.f;             // top of the highest part above ground
    eng::Color wallColor{0.7f, 0.7f, 0.7f};
    eng::Color roofColor{0.3f, 0.3f, 0.3f};
    WindowStyle windows = WindowStyle::Grid;
    bool gableRoof = false;          // houses: a pitched roof on top of the last part
    std::vector<OrientedBox> roofUnits;  // plant rooms, tanks and vents on flat roofs (small scenery)
    SceneryLayer layer = SceneryLayer::Medium;
};

struct Park {
    OrientedBox area;
    std::vector<std::vector<eng::Vec3>> paths;  // footpaths across it (dirt)
    bool plaza = false;                         // paved square instead of lawn
};

enum class TreeKind { Broadleaf, Conifer, Palm };

struct Tree {
    eng::Vec3 position{};
    float height = 8.f;
    float crownRadius = 3.f;
    TreeKind kind = TreeKind::Broadleaf;
    SceneryLayer layer = SceneryLayer::Medium;
};

struct StreetLight {
    eng::Vec3 position{};
    float yawDegrees = 0;  // the arm points this way, over the road
    float height = 8.f;
    SceneryLayer layer = SceneryLayer::Small;
};

// Loose objects a car can knock over: dynamic bodies that start asleep.
enum class PropKind { Bin, Hydrant, Bench, Bollard, Mailbox, Barrier };

struct Prop {
    PropKind kind = PropKind::Bin;
    eng::Vec3 position{};
    float yawDegrees = 0;
    eng::Vec3 halfExtents{0.3f, 0.5f, 0.3f};
    float mass = 20.f;
    SceneryLayer layer = SceneryLayer::Small;
};

struct TrafficLightPost {
    eng::Vec3 position{};
    float yawDegrees = 0;  // facing the traffic it controls
    int junction = -1;     // in the lane graph
    int phase = 0;         // light phase shown
    SceneryLayer layer = SceneryLayer::Small;
};

struct Sidewalk {
    std::vector<eng::Vec3> line;  // centre of the walkway
    float width = 3.f;
    float kerbHeight = 0.15f;
    SceneryLayer layer = SceneryLayer::Ground;
};

struct Kerb {
    std::vector<eng::Vec3> line;  // the road edge
    SceneryLayer layer = SceneryLayer::Ground;
};

// Zebra stripes across a road at a signalled junction.
struct Crosswalk {
    OrientedBox area;  // local z along the road, x across it
    SceneryLayer layer = SceneryLayer::Ground;
};

// Open asphalt: car parks and the training ground the cone courses use.
struct Lot {
    OrientedBox area;
    bool markings = true;
    SceneryLayer layer = SceneryLayer::Ground;
};

struct Scenery {
    std::vector<Building> buildings;
    std::vector<Park> parks;
    std::vector<Tree> trees;
    std::vector<StreetLight> streetLights;
    std::vector<Prop> props;
    std::vector<TrafficLightPost> trafficLights;
    std::vector<Sidewalk> sidewalks;
    std::vector<Kerb> kerbs;
    std::vector<Lot> lots;
    std::vector<Crosswalk> crosswalks;
    OrientedBox boundary;  // the marker shown while the car is outside the playable square
};

}  // namespace city
