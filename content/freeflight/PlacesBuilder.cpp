#include "content/freeflight/PlacesBuilder.h"

#include <string>

#include "content/freeflight/MeshWriter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "game/vehicle/ManageLimit.h"

namespace content {

namespace {

eng::GameObject* place(const std::string& name, eng::GameObject* parent, const eng::Vec3& at, float yaw = 0.f) {
    auto* go = eng::GameObject::Create(name, parent);
    go->transform().setPosition(at);
    go->transform().setEulerAngles({0, yaw, 0});
    return go;
}

void spawnPoints(const city::CityPlaces& p) {
    auto* root = eng::GameObject::Create("SpawnPoints");
    for (std::size_t i = 0; i < p.spawnPoints.size(); ++i)
        place("SpawnPoint " + std::to_string(i), root, p.spawnPoints[i].position, p.spawnPoints[i].yawDegrees);
}

void checkpointNetworks(const city::CityPlaces& p) {
    auto* all = eng::GameObject::Create("ArrestAllContainers");
    for (std::size_t n = 0; n < p.checkpointNetworks.size(); ++n) {
        const city::CheckpointNetwork& net = p.checkpointNetworks[n];
        auto* container = place("ArrestContainer " + std::to_string(n), all, net.center);
        place("Center", container, net.center);
        for (std::size_t k = 0; k < net.nodes.size(); ++k) place("Checkpoint " + std::to_string(k), container, net.nodes[k].position);
    }
}

void starPlaces(const city::CityPlaces& p) {
    auto* root = eng::GameObject::Create("StarPlaces");
    for (const city::BonusStarPlace& s : p.bonusStars) place("StarPlace " + std::to_string(s.id), root, s.position);
}

void missionPlaces(const city::CityPlaces& p) {
    auto* root = eng::GameObject::Create("MissionPlaces");
    for (std::size_t i = 0; i < p.goToTargets.size(); ++i) place("GoTo " + std::to_string(i) + " " + p.goToTargets[i].district, root, p.goToTargets[i].position);
    for (std::size_t i = 0; i < p.coneCourses.size(); ++i) {
        const city::ConeCourse& c = p.coneCourses[i];
        auto* course = place("ConeCourse " + std::to_string(i), root, c.start.position, c.start.yawDegrees);
        for (std::size_t k = 0; k < c.cones.size(); ++k) place("Cone " + std::to_string(k), course, c.cones[k]);
        for (std::size_t k = 0; k < c.checkpoints.size(); ++k)
            place("Gate " + std::to_string(k), course, c.checkpoints[k].position, c.checkpoints[k].yawDegrees);
    }
    for (std::size_t i = 0; i < p.escortRoutes.size(); ++i) {
        const city::EscortRoute& e = p.escortRoutes[i];
        auto* route = place("EscortRoute " + std::to_string(i), root, e.start.position, e.start.yawDegrees);
        for (std::size_t k = 0; k < e.waypoints.size(); ++k) place("Waypoint " + std::to_string(k), route, e.waypoints[k]);
    }
    for (std::size_t i = 0; i < p.speedStraights.size(); ++i) {
        const city::SpeedStraight& s = p.speedStraights[i];
        auto* straight = place("SpeedStraight " + std::to_string(i), root, s.start.position, s.start.yawDegrees);
        place("End", straight, s.end);
    }
}

// See-through walls on the edge of the playable square, shown only while the car is outside it.
void boundary(const city::CityLayout& city, const CityMaterials& m) {
    auto* root = eng::GameObject::Create("Boundary");
    auto* walls = eng::GameObject::Create("BoundaryWalls", root);
    const city::OrientedBox& b = city.scenery.boundary;
    auto mesh = eng::Mesh::create();
    MeshWriter w(*mesh);
    const float h = b.halfExtents.x, y0 = b.center.y - b.halfExtents.y, y1 = b.center.y + b.halfExtents.y;
    const eng::Vec3 c[4] = {{-h, 0, -h}, {h, 0, -h}, {h, 0, h}, {-h, 0, h}};
    for (int i = 0; i < 4; ++i) {
        const eng::Vec3 p = c[i] + eng::Vec3(b.center.x, 0, b.center.z), q = c[(i + 1) % 4] + eng::Vec3(b.center.x, 0, b.center.z);
        w.quad({p.x, y0, p.z}, {q.x, y0, q.z}, {q.x, y1, q.z}, {p.x, y1, p.z}, -(p + q), eng::Color::white());
    }
    mesh->markChanged();
    walls->AddComponent<eng::MeshRenderer>(mesh, m.boundary);
    root->AddComponent<ManageLimit>()->thisGameobject = walls;
}

}  // namespace

void buildPlaces(const city::CityLayout& city, const CityMaterials& m) {
    // The start-up stub may have made "CityCenter" already; one object of that name is kept.
    eng::GameObject* center = eng::GameObject::FindIncludingInactive("CityCenter");
    if (!center) center = eng::GameObject::Create("CityCenter");
    center->transform().setPosition(city.cityCenter);
    spawnPoints(city.places);
    checkpointNetworks(city.places);
    starPlaces(city.places);
    missionPlaces(city.places);
    boundary(city, m);
}

}  // namespace content
