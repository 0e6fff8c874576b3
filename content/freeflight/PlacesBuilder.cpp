#include "content/freeflight/PlacesBuilder.h"

#include <algorithm>
#include <string>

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

// A glowing fence along the edge of the playable square, following the
// ground, shown only while the car is outside it (ManageLimit).
void boundary(const city::CityLayout& city, const CityMaterials& m) {
    auto* root = eng::GameObject::Create("Boundary");
    auto* walls = eng::GameObject::Create("BoundaryWalls", root);
    const city::OrientedBox& b = city.scenery.boundary;
    const float h = b.halfExtents.x, step = 25.f, height = 14.f;
    const eng::Vec3 corners[4] = {{-h, 0, -h}, {h, 0, -h}, {h, 0, h}, {-h, 0, h}};
    for (int side = 0; side < 4; ++side) {
        // One mesh per side, so the far sides cull away.
        auto mesh = eng::Mesh::create();
        const eng::Vec3 p = corners[side] + b.center, q = corners[(side + 1) % 4] + b.center;
        const float len = glm::length(q - p);
        for (float s = 0; s < len - 0.01f; s += step) {
            const eng::Vec3 a = p + (q - p) * (s / len), c = p + (q - p) * (std::min(len, s + step) / len);
            const float ya = city.terrain.height(a.x, a.z) - 1.f, yc = city.terrain.height(c.x, c.z) - 1.f;
            const auto base = std::uint32_t(mesh->positions.size());
            mesh->positions.insert(mesh->positions.end(), {{a.x, ya, a.z}, {c.x, yc, c.z}, {c.x, yc + height, c.z}, {a.x, ya + height, a.z}});
            const eng::Vec3 n = glm::normalize(-(p + q) * eng::Vec3(1, 0, 1));
            mesh->normals.insert(mesh->normals.end(), 4, n);
            // Strong at the foot, fading upward.
            mesh->colors.insert(mesh->colors.end(), {{1, 1, 1, 1}, {1, 1, 1, 1}, {1, 1, 1, 0}, {1, 1, 1, 0}});
            mesh->uvs.insert(mesh->uvs.end(), 4, eng::Vec2(0));
            mesh->indices.insert(mesh->indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
        }
        mesh->markChanged();
        auto* part = eng::GameObject::Create("BoundarySide", walls);
        part->AddComponent<eng::MeshRenderer>(mesh, m.boundary);
    }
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
