// The built city as the car and the later behaviours meet it: ground under
// the start, spawn points on road colliders, water with its dry pockets,
// layers, named places, the boundary, signals and props.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>
#include <string>
#include <tuple>

#include "content/city/MinimapRenderer.h"
#include "content/city/PlacePlanner.h"
#include "content/freeflight/PolylineWalker.h"
#include "content/freeflight/StreetPosts.h"
#include "content/freeflight/TrafficLightHead.h"
#include "content/freeflight/WaterBuilder.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Light.h"
#include "engine/render/MeshInstances.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture.h"
#include "engine/scene/Assets.h"
#include "engine/scene/Runtime.h"
#include "game/core/Config.h"
#include "game/core/DistanceMarkers.h"
#include "game/core/Fps.h"
#include "game/core/ManageObject.h"
#include "game/core/ManageQuality.h"
#include "game/core/PhysicsProps.h"
#include "game/vehicle/ManageLimit.h"
#include "game/vehicle/WaterExcept.h"
#include "game/vehicle/WaterTop.h"
#include "packages/vehicle/Terrain.h"
#include "engine/physics/HeightfieldCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/core/Random.h"
#include "tests/content/freeflight/FreeFlightSceneFixture.h"

namespace content::testing {
namespace {

constexpr int kGroundMask = (1 << 9) | (1 << 13) | (1 << 14) | (1 << 15);

bool startsWith(const std::string& s, const char* prefix) { return s.rfind(prefix, 0) == 0; }

std::vector<eng::GameObject*> children(const char* parent) {
    std::vector<eng::GameObject*> out;
    if (eng::GameObject* p = eng::GameObject::Find(parent))
        for (eng::Transform* c : p->transform().children()) out.push_back(c->gameObject());
    return out;
}

TEST_F(FreeFlightScene, DefaultStartLiesJustAboveTheTerrain) {
    eng::RaycastHit hit;
    ASSERT_TRUE(eng::Physics::Raycast({-319.f, 45.f, -985.f}, {0, -1, 0}, hit, 20.f, kGroundMask));
    EXPECT_LT(hit.distance, 4.5f);
    EXPECT_LT(hit.point.y, city().defaultStart.y);
    EXPECT_GT(hit.point.y, city().defaultStart.y - 1.f);
    EXPECT_EQ(hit.collider->layer(), 9);
}

TEST_F(FreeFlightScene, TheSplatMapGivesEachCellItsGroundLayerInOneByteALayer) {
    const vehicle::Terrain* terrain = vehicle::Terrain::activeTerrain();
    ASSERT_NE(terrain, nullptr);
    const city::HeightField& t = city().terrain;
    ASSERT_EQ(terrain->alphamapWidth, t.cellsX());
    ASSERT_EQ(terrain->alphamapHeight, t.cellsZ());
    ASSERT_EQ(terrain->alphamapLayers, city::kSurfaceLayerCount);
    EXPECT_EQ(terrain->alphamaps.size() * sizeof(terrain->alphamaps[0]),
              std::size_t(t.cellsX()) * std::size_t(t.cellsZ()) * city::kSurfaceLayerCount);
    int mismatches = 0;
    for (int j = 0; j < t.cellsZ(); ++j)
        for (int i = 0; i < t.cellsX(); ++i) {
            const int layer = int(t.cell(i, j));
            mismatches += terrain->firstLayerAboveHalf(i, j) != layer;
            mismatches += terrain->weight(i, j, layer) != 1.f;
            mismatches += terrain->weight(i, j, (layer + 1) % city::kSurfaceLayerCount) != 0.f;
        }
    EXPECT_EQ(mismatches, 0);
}

TEST_F(FreeFlightScene, SpawnPointsStandOnRoadCollidersClearOfBuildings) {
    const auto points = children("SpawnPoints");
    ASSERT_EQ(points.size(), city().places.spawnPoints.size());
    for (eng::GameObject* p : points) {
        const eng::Vec3 at = p->transform().position();
        eng::RaycastHit hit;
        ASSERT_TRUE(eng::Physics::Raycast(at + eng::Vec3(0, 3, 0), {0, -1, 0}, hit, 10.f, kGroundMask)) << p->name;
        const std::string& what = hit.collider->gameObject()->name;
        EXPECT_TRUE(startsWith(what, "Road") || startsWith(what, "BridgeDeck")) << p->name << " stands on " << what;
        EXPECT_LT(std::abs(hit.point.y - at.y), 1.f) << p->name;
        EXPECT_FALSE(city::insideBuilding(city().scenery, at, 1.f)) << p->name;
        // Nothing solid stands between the point and a car's roof above it.
        EXPECT_FALSE(eng::Physics::Raycast(at + eng::Vec3(0, 0.4f, 0), {0, 1, 0}, 2.f, (1 << 13) | (1 << 14) | (1 << 15))) << p->name;
    }
}

TEST_F(FreeFlightScene, TheTerrainCollidesWhereItIsDrawn) {
    // Headless, the drawn tiles keep their triangles: at random points on each
    // tile a ray down meets the terrain's collider at the drawn surface's height.
    // A grid follows a flat block's fan at its points and cuts its cells along
    // one diagonal, so between points it may leave the fan by a few centimetres.
    int grids = 0, meshes = 0, probes = 0, close = 0;
    eng::Random random(11);
    for (eng::GameObject* tile : children("Terrain")) {
        if (!startsWith(tile->name, "Terrain ")) continue;
        auto* drawn = tile->GetComponent<eng::MeshRenderer>();
        ASSERT_TRUE(drawn && drawn->mesh) << tile->name;
        const eng::Mesh& m = *drawn->mesh;
        auto* grid = tile->GetComponent<eng::HeightfieldCollider>();
        grids += grid != nullptr;
        meshes += tile->GetComponent<eng::MeshCollider>() != nullptr;
        for (int k = 0; k < 40; ++k) {
            // A point inside a random drawn triangle, and the drawn height there.
            const std::size_t t = std::size_t(random.range(0, int(m.indices.size() / 3))) * 3;
            const eng::Vec3 &a = m.positions[m.indices[t]], &b = m.positions[m.indices[t + 1]], &c = m.positions[m.indices[t + 2]];
            float u = random.range(0.f, 1.f), v = random.range(0.f, 1.f);
            if (u + v > 1) u = 1 - u, v = 1 - v;
            const eng::Vec3 p = a + (b - a) * u + (c - a) * v;
            eng::RaycastHit hit;
            ASSERT_TRUE(eng::Physics::Raycast(p + eng::Vec3(0, 1, 0), {0, -1, 0}, hit, 3.f, 1 << tile->layer)) << tile->name;
            if (hit.collider->gameObject() != tile) continue;  // a road or a bridge lies over it here
            EXPECT_NEAR(hit.point.y, p.y, 0.06f) << tile->name << " at " << p.x << ", " << p.z;
            close += std::abs(hit.point.y - p.y) < 0.005f;
            ++probes;
        }
    }
    EXPECT_GT(grids, 40);  // most tiles: only those open over the tunnel keep triangles
    EXPECT_GE(meshes, 1);
    EXPECT_GT(probes, 1000);
    EXPECT_GT(close, probes * 95 / 100);
}

TEST_F(FreeFlightScene, NoGroundRisesOverTheEdgeOfARoad) {
    // Near the edge of every surface road, from above, the first thing below is the road itself.
    int probes = 0;
    for (std::size_t r = 0; r < city().roads.roads.size(); ++r) {
        const city::CityRoad& road = city().roads.roads[r];
        if (road.structure != city::RoadStructure::Surface) continue;
        PolylineWalker line(city().roads.polyline(int(r)));
        const float edge = road.carriagewayHalfWidth() - 0.3f;
        // Clear of the junctions at both ends, where crossing roads and discs take over.
        for (float s = 25.f; s < line.length() - 25.f; s += 20.f)
            for (float side : {-1.f, 1.f}) {
                const eng::Vec3 p = line.pointAt(s) + PolylineWalker::rightOf(line.directionAt(s)) * (side * edge);
                eng::RaycastHit hit;
                ASSERT_TRUE(eng::Physics::Raycast(p + eng::Vec3(0, 2, 0), {0, -1, 0}, hit, 6.f, 1 << 9)) << p.x << ", " << p.z;
                EXPECT_TRUE(startsWith(hit.collider->gameObject()->name, "Road"))
                    << "road " << r << " at (" << p.x << ", " << p.z << ") is under " << hit.collider->gameObject()->name;
                ++probes;
            }
    }
    EXPECT_GT(probes, 1000);
}

TEST_F(FreeFlightScene, EveryWaterVolumeHasItsDryPocketAndTheTunnelIsDry) {
    int volumes = 0;
    for (eng::GameObject* g : children("River")) {
        if (!startsWith(g->name, "Water")) continue;
        ++volumes;
        ASSERT_NE(g->GetComponent<WaterTop>(), nullptr) << g->name;
        EXPECT_NE(g->GetComponentInChildren<WaterExcept>(true), nullptr) << g->name;
        EXPECT_EQ(g->layer, kWaterVolumeLayer);
    }
    EXPECT_EQ(volumes, int(city().river.volumes.size()));

    auto insideWith = [](const eng::Vec3& p, auto* tag) {
        using T = std::remove_pointer_t<decltype(tag)>;
        for (eng::Collider* c : eng::Physics::OverlapSphere(p, 0.05f, 1 << kWaterVolumeLayer, eng::QueryTriggerInteraction::Collide))
            if (c->GetComponent<T>()) return true;
        return false;
    };
    const city::Tunnel& t = city().roads.tunnel;
    const float tx = t.waterException.center.x, tz = city().river.centerZ(tx);
    const eng::Vec3 inTunnel{tx, city().river.bedHeight - 4.f, tz}, overTunnel{tx, city().river.bedHeight + 1.f, tz};
    const eng::Vec3 openWater{250.f, city().river.surfaceHeight - 1.f, city().river.centerZ(250.f)};
    struct Case {
        const char* where;
        eng::Vec3 p;
        bool wet, dry;
    } cases[] = {
        {"open river", openWater, true, false},
        {"tunnel under the river", inTunnel, false, true},
        {"water over the tunnel", overTunnel, true, true},
        {"dry land downtown", {100.f, 42.f, 100.f}, false, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(insideWith(c.p, static_cast<WaterTop*>(nullptr)), c.wet) << c.where;
        EXPECT_EQ(insideWith(c.p, static_cast<WaterExcept*>(nullptr)), c.dry) << c.where;
    }
}

TEST_F(FreeFlightScene, TheTunnelIsOpenFromPortalToPortalWithRoadBelowAndCoverAbove) {
    const city::Tunnel& t = city().roads.tunnel;
    ASSERT_GE(t.road, 0);
    const auto line = city().roads.polyline(t.road);
    const eng::Vec3 lift{0, 1.5f, 0};
    const float z0 = t.portals.front().position.z, z1 = t.portals.back().position.z;
    int covered = 0;
    for (std::size_t k = 0; k + 1 < line.size(); ++k) {
        const eng::Vec3 a = line[k] + lift, b = line[k + 1] + lift;
        eng::RaycastHit hit;
        // A car's path a metre and a half above the road hits nothing: no terrain or wall across the way.
        EXPECT_FALSE(eng::Physics::Linecast(a, b, hit, kGroundMask)) << "blocked near z = " << a.z << " by " << hit.collider->gameObject()->name;
        ASSERT_TRUE(eng::Physics::Raycast(a, {0, -1, 0}, hit, 5.f, kGroundMask)) << "no road at z = " << a.z;
        EXPECT_TRUE(startsWith(hit.collider->gameObject()->name, "Road")) << a.z << ": " << hit.collider->gameObject()->name;
        if (a.z > std::min(z0, z1) + 2.f && a.z < std::max(z0, z1) - 2.f) {
            EXPECT_TRUE(eng::Physics::Raycast(a, {0, 1, 0}, 12.f, kGroundMask)) << "open sky inside the tunnel at z = " << a.z;
            ++covered;
        }
    }
    EXPECT_GT(covered, 20);
}

TEST_F(FreeFlightScene, SceneryStaysOnItsLayersAndNothingUsesThePlayerCarLayer) {
    // Names ending in a space are prefixes of numbered objects; the others are exact.
    struct Case {
        const char* prefix;
        std::set<int> layers;
    } cases[] = {
        {"Terrain ", {9}}, {"Road ", {9}}, {"BridgeDeck", {9}}, {"Solids ", {13, 14, 15}}, {"TrafficSignal", {13}}, {"Prop", {13}},
        {"Posts ", {eng::Physics::kIgnoreRaycastLayer}}, {"Water ", {kWaterVolumeLayer}},
        {"TunnelWall", {14}}, {"TunnelRoof", {9}},
    };
    auto matches = [](const std::string& name, const std::string& p) { return p.back() == ' ' ? startsWith(name, p.c_str()) : name == p; };
    std::map<std::string, int> seen;
    for (eng::Scene* s : eng::loadedScenes())
        for (const auto& o : s->objects()) {
            EXPECT_NE(o->layer, 8) << o->name;
            for (const Case& c : cases)
                if (matches(o->name, c.prefix)) {
                    ++seen[c.prefix];
                    EXPECT_TRUE(c.layers.count(o->layer)) << o->name << " on layer " << o->layer;
                }
        }
    for (const Case& c : cases) EXPECT_GT(seen[c.prefix], 0) << "no " << c.prefix;
}

TEST_F(FreeFlightScene, TreesAndLampPostsAreCopiesInInstanceGroupsOfOneTileEach) {
    // Every tree once, every lamp as pole and glass, on its own layer.
    std::map<std::tuple<int, int, int>, int> expected;  // layer, x, z in decimetres -> copies
    auto keyOf = [](int layer, const eng::Vec3& p) { return std::tuple{layer, int(std::lround(p.x * 10)), int(std::lround(p.z * 10))}; };
    for (const city::Tree& t : city().scenery.trees) ++expected[keyOf(city::layerIndex(t.layer), t.position)];
    for (const city::StreetLight& l : city().scenery.streetLights) expected[keyOf(city::layerIndex(l.layer), l.position)] += 2;
    std::map<std::tuple<int, int, int>, int> found;
    for (eng::GameObject* g : children("CityMeshes")) {
        auto* copies = g->GetComponent<eng::MeshInstances>();
        if (!copies) continue;
        ASSERT_GT(copies->instanceCount(), 0u) << g->name;
        // One scenery tile (200 m) each, so the layer cull distances still drop groups out of reach.
        EXPECT_LT(copies->localBoundingSphere().w, 160.f) << g->name;
        for (std::size_t k = 0; k < copies->instanceCount(); ++k) ++found[keyOf(g->layer, eng::Vec3(copies->placement(k)[3]))];
    }
    EXPECT_EQ(found, expected);
}

TEST_F(FreeFlightScene, NamedPlacesFollowTheLayoutInOrder) {
    eng::GameObject* center = eng::GameObject::Find("CityCenter");
    ASSERT_NE(center, nullptr);
    EXPECT_EQ(center->transform().position(), city().cityCenter);

    const auto networks = children("ArrestAllContainers");
    ASSERT_EQ(networks.size(), city().places.checkpointNetworks.size());
    ASSERT_GE(networks.size(), 2u);
    for (std::size_t n = 0; n < networks.size(); ++n) {
        const auto& net = city().places.checkpointNetworks[n];
        const auto& kids = networks[n]->transform().children();
        ASSERT_EQ(kids.size(), net.nodes.size() + 1) << networks[n]->name;
        EXPECT_EQ(kids[0]->gameObject()->name, "Center");
        EXPECT_EQ(kids[0]->position(), net.center);
        for (std::size_t k = 0; k < net.nodes.size(); ++k) EXPECT_EQ(kids[k + 1]->position(), net.nodes[k].position);
    }
    EXPECT_EQ(children("StarPlaces").size(), 10u);
    EXPECT_EQ(children("SpawnPoints").front()->transform().position(), city().places.spawnPoints.front().position);
    EXPECT_FALSE(children("MissionPlaces").empty());
}

TEST_F(FreeFlightScene, QualityObjectsAndTheMapPictureAreThere) {
    eng::GameObject* fps = eng::GameObject::Find("Fps");
    ASSERT_NE(fps, nullptr);
    EXPECT_NE(fps->GetComponent<ManageQuality>(), nullptr);
    EXPECT_NE(fps->GetComponent<Fps>(), nullptr);
    EXPECT_NE(eng::FindObjectOfType<ManageObject>(), nullptr);
    EXPECT_NE(eng::GameObject::Find("SkyboxCube"), nullptr);
    EXPECT_NE(eng::Light::sun(), nullptr);
    // The map picture covers the world square: square, with the river's blue across it where the layout puts it.
    auto map = eng::Assets::Load<eng::Texture>("img/minimap");
    ASSERT_NE(map, nullptr);
    ASSERT_EQ(map->width(), map->height());
    const eng::Vec2 px = city::worldToMinimap(city(), map->width(), 300.f, city().river.centerZ(300.f));
    const std::uint8_t* water = map->image().at(int(px.x), int(px.y));
    EXPECT_GT(water[2], water[0] + 40) << "no river where the layout has it";
}

TEST_F(FreeFlightScene, LooseStreetFurnitureWaitsForTheCarAndBarriersAreHeldKinematic) {
    int loose = 0, held = 0;
    for (eng::GameObject* p : children("Props")) {
        ASSERT_NE(p->GetComponent<DistanceObjectMini>(), nullptr);
        if (auto* rb = p->GetComponent<eng::Rigidbody>()) {
            EXPECT_TRUE(rb->isKinematic()) << p->name;
            EXPECT_NE(p->GetComponent<BeginKine>(), nullptr);
            ++held;
        } else {
            ASSERT_NE(p->GetComponent<AddRigidbody>(), nullptr);
            bool trigger = false;
            for (eng::Collider* c : p->GetComponents<eng::Collider>()) trigger |= c->isTrigger();
            EXPECT_TRUE(trigger) << "nothing would tell the prop the car arrived";
            ++loose;
        }
    }
    EXPECT_GT(loose, 0);
    EXPECT_GT(held, 0);
}

TEST_F(FreeFlightScene, LampAndSignalPostsWaitInOneTriggerPerTile) {
    std::size_t lamps = 0, signals = 0, tiles = 0;
    for (eng::GameObject* g : children("StreetPosts")) {
        auto* tile = g->GetComponent<StreetPostTile>();
        ASSERT_NE(tile, nullptr) << g->name;
        ++tiles;
        auto* area = g->GetComponent<eng::BoxCollider>();
        ASSERT_NE(area, nullptr) << g->name;
        EXPECT_TRUE(area->isTrigger());
        EXPECT_EQ(g->GetComponent<eng::Rigidbody>(), nullptr) << "the trigger must stay static";
        const eng::Vec3 lo = g->transform().position() - area->size() * 0.5f, hi = g->transform().position() + area->size() * 0.5f;
        for (const StreetPost& p : tile->posts) {
            EXPECT_FALSE(p.loose);
            EXPECT_TRUE(glm::all(glm::greaterThan(p.position, lo)) && glm::all(glm::lessThan(p.position + eng::Vec3(0, p.height, 0), hi)))
                << g->name << ": a post outside its trigger";
            if (p.kind == StreetPost::Kind::Lamp) {
                ++lamps;
                ASSERT_EQ(p.drawn.size(), 2u);
                for (const auto& copy : p.drawn) {
                    ASSERT_TRUE(copy->group) << "a lamp copy without its instance group";
                    EXPECT_FALSE(copy->hidden());
                }
            } else {
                ++signals;
                ASSERT_TRUE(p.object) << "a signal post without its object";
                EXPECT_EQ(p.object->GetComponent<eng::Collider>(), nullptr) << "a standing signal needs no collider of its own";
            }
        }
    }
    EXPECT_EQ(lamps, city().scenery.streetLights.size());
    EXPECT_EQ(signals, city().scenery.trafficLights.size());
    // The point of the triggers: a handful of static colliders for hundreds of posts.
    EXPECT_LT(tiles * 10, lamps + signals);
}

// Scene-stepping tests last in the file: they move time and a stand-in car.
TEST_F(FreeFlightScene, SignalLensesShowTheirJunctionPhase) {
    std::vector<TrafficLightHead*> heads;
    for (eng::GameObject* s : children("TrafficSignals")) heads.push_back(s->GetComponent<TrafficLightHead>());
    ASSERT_FALSE(heads.empty());
    std::set<traffic::SignalState> shownAtAll;
    runtime->removeModule(physics.get());  // only the signals are watched: spare the world's steps
    // A cycle is two phases and their clearances; step a little over one in coarse frames.
    const float cycle = city().lanes.junction(heads.front()->junction).cycleSeconds();
    for (float t = 0; t < cycle + 2.f; t += 1.f / 3.f) {
        runtime->runFrames(1, 1.f / 3.f);
        for (TrafficLightHead* h : {heads.front(), heads[heads.size() / 2]}) {
            const traffic::SignalState want = city().lanes.phaseSignal(h->junction, h->phase, eng::Time::time());
            const bool green = want == traffic::SignalState::Green;
            // A phase change within the last check may not show yet.
            if (city().lanes.phaseSignal(h->junction, h->phase, eng::Time::time() - 0.3f) != want) continue;
            EXPECT_EQ(h->green->sharedMaterial()->name, green ? "SignalGreen" : "SignalOff");
            EXPECT_EQ(h->red->sharedMaterial()->name, green ? "SignalOff" : "SignalRed");
            shownAtAll.insert(h->shown());
        }
    }
    runtime->addModule(physics.get());
    EXPECT_EQ(shownAtAll.size(), 2u) << "a light that never changes";
}

TEST_F(FreeFlightScene, BoundaryWallsAppearAtTheTickAfterTheCarLeavesTheSquare) {
    eng::GameObject* walls = eng::GameObject::FindIncludingInactive("BoundaryWalls");
    ASSERT_NE(walls, nullptr);
    eng::GameObject* car = eng::GameObject::Create("Player");
    car->transform().setPosition({0.f, 41.f, 0.f});
    runtime->runFrames(70, 1.f / 60.f);  // past a tick: inside, so hidden
    EXPECT_FALSE(walls->activeSelf());
    car->transform().setPosition({1250.5f, 41.f, 0.f});
    bool tickSeen = false;
    for (int f = 0; f < 70 && !tickSeen; ++f) {
        runtime->runFrames(1, 1.f / 60.f);
        tickSeen = Config::refreshObjectQuality;
        if (!tickSeen) {
            EXPECT_FALSE(walls->activeSelf()) << "shown before the tick";
        }
    }
    ASSERT_TRUE(tickSeen);
    EXPECT_TRUE(walls->activeSelf());
    car->transform().setPosition({1249.f, 41.f, 0.f});
    runtime->runFrames(70, 1.f / 60.f);
    EXPECT_FALSE(walls->activeSelf());
    eng::Destroy(car);
    runtime->runFrames(1, 1.f / 60.f);
}

}  // namespace
}  // namespace content::testing
