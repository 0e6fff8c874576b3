/*
 * Builds the physical pieces of a mission as object trees under a given parent. Cones, rings,
 * stars and the finish each get a trigger volume with their behaviour on the same object. Small
 * helpers make the materials, hand-built meshes, posed children and box triggers that the public
 * functions combine. Meshes and materials that don't depend on an argument are function-local
 * statics, built on first use and reused by later calls, so a change to one shows on the other
 * pieces that use it.
 */
#include "content/scenarios/CourseMarkers.h"

#include <cmath>
#include <memory>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "game/core/Rotators.h"
#include "game/missions/scenarios/CheckStar.h"
#include "game/missions/scenarios/CheckWarn.h"
#include "game/missions/scenarios/ConeTouched.h"
#include "game/missions/scenarios/EndMission.h"
#include "game/ui/Beacon.h"
#include "game/ui/Clignote.h"

namespace content::markers {

namespace {

using eng::Color;
using eng::GameObject;
using eng::Vec3;

std::shared_ptr<eng::Material> material(const char* name, const Color& c, bool lit, eng::RenderMode mode) {
    auto m = eng::Material::create(name);
    m->color = c;
    m->lit = lit;
    m->renderMode = mode;
    m->specular = lit ? 0.3f : 0.f;
    m->reflectivity = 0.f;
    return m;
}

// Makes only the sloping side, with no bottom cap; cone() puts a flat box under the opening.
// Neighbouring segments share no vertices, not even the apex, so each facet can carry its own
// normal: 14 segments give 42 vertices.
std::shared_ptr<eng::Mesh> coneMesh(float radius, float height, int segments) {
    auto m = eng::Mesh::create();
    const Vec3 apex{0, height, 0};
    for (int i = 0; i < segments; ++i) {
        const float a0 = float(i) / float(segments) * 6.2831853f, a1 = float(i + 1) / float(segments) * 6.2831853f;
        const Vec3 p0{radius * std::cos(a0), 0, radius * std::sin(a0)}, p1{radius * std::cos(a1), 0, radius * std::sin(a1)};
        // Read before the insert below, so it is the index this segment's p0 will get: 0, 3, 6 and
        // so on.
        const auto base = std::uint32_t(m->positions.size());
        m->positions.insert(m->positions.end(), {p0, apex, p1});
        m->indices.insert(m->indices.end(), {base, base + 1, base + 2});
    }
    m->recalculateNormals();
    m->markChanged();
    return m;
}

// Lays a flat five-pointed star in the XY plane: vertex 0 is the centre and vertices 1 to 10 run
// round the rim in steps of 36 degrees, starting at the top. Even steps use the outer radius, odd
// ones the inner.
std::shared_ptr<eng::Mesh> starMesh(float outer, float inner) {
    auto m = eng::Mesh::create();
    m->positions.push_back({0, 0, 0});
    for (int i = 0; i < 10; ++i) {
        const float a = float(i) * 0.62831853f, r = (i % 2 == 0) ? outer : inner;
        m->positions.push_back({r * std::sin(a), r * std::cos(a), 0});
    }
    // The modulo closes the fan: for i = 9 the next rim vertex is 1 + 10 % 10 = 1, the first point
    // again.
    for (std::uint32_t i = 0; i < 10; ++i) m->indices.insert(m->indices.end(), {0u, 1u + (i + 1) % 10, 1u + i});
    m->normals.assign(m->positions.size(), Vec3{0, 0, -1});
    m->markChanged();
    return m;
}

// Position and yaw are set after parenting and in world space, so callers pass ground plus a
// height even for an object nested in another. An offset relative to the parent would put it in
// the wrong place.
GameObject* child(GameObject* parent, const char* name, const Vec3& position, float yawDegrees = 0.f) {
    GameObject* g = GameObject::Create(name, parent);
    g->transform().setPosition(position);
    g->transform().setEulerAngles({0, yawDegrees, 0});
    return g;
}

void trigger(GameObject* g, const Vec3& size, const Vec3& centre) {
    auto* box = g->AddComponent<eng::BoxCollider>();
    box->setSize(size);
    box->setCenter(centre);
    box->setTrigger(true);
}

}  // namespace

GameObject* cone(GameObject* parent, const Vec3& ground) {
    static const auto body = coneMesh(0.26f, 0.75f, 14);
    static const auto band = eng::MeshBuilder::cylinder(0.15f, 0.1f, 14, false);
    static const auto base = eng::MeshBuilder::box({0.5f, 0.04f, 0.5f});
    static const auto orange = material("Cone", {1.f, 0.42f, 0.05f, 1}, true, eng::RenderMode::Opaque);
    static const auto white = material("ConeBand", Color::white(), true, eng::RenderMode::Opaque);
    GameObject* g = child(parent, "Cone", ground);
    g->AddComponent<eng::MeshRenderer>(body, orange);
    // At this height the cone's radius is 0.26 * (1 - 0.42 / 0.75), about 0.11, so the 0.15 band
    // stands clear of the surface.
    GameObject* b = child(g, "Band", ground + Vec3{0, 0.42f, 0});
    b->AddComponent<eng::MeshRenderer>(band, white);
    child(g, "Base", ground + Vec3{0, 0.02f, 0})->AddComponent<eng::MeshRenderer>(base, orange);
    // The centre is half the height, so the volume runs from the ground to 0.9 m, a little above
    // the 0.75 m tip.
    trigger(g, {0.6f, 0.9f, 0.6f}, {0, 0.45f, 0});
    g->AddComponent<ConeTouched>();
    return g;
}

CheckWarn* checkpointRing(GameObject* parent, const char* name, const Vec3& ground, float yawDegrees) {
    static const auto ringMesh = eng::MeshBuilder::torus(2.1f, 0.16f, 40, 10);
    static const auto outerMesh = eng::MeshBuilder::torus(2.45f, 0.06f, 40, 6);
    static const auto glass = material("CheckRing", Color::white(), false, eng::RenderMode::Transparent);
    const Vec3 centre = ground + Vec3{0, 2.2f, 0};
    // This object takes the yaw only. The upright pitch goes on the ring below it, so the trigger
    // box keeps its height vertical and its thin 1.2 m side along the course.
    GameObject* g = child(parent, name, centre, yawDegrees);
    // The torus lies flat; stood up it faces along the course.
    GameObject* ringObj = child(g, "Ring", centre, yawDegrees);
    ringObj->transform().setEulerAngles({90.f, yawDegrees, 0});
    auto* ringRenderer = ringObj->AddComponent<eng::MeshRenderer>(ringMesh, glass);
    GameObject* big = child(ringObj, "torusgrand", centre, yawDegrees);
    // child() has just given this a world rotation without pitch, which would leave it lying flat
    // inside the standing ring. Zeroing the local angles makes it follow the ring's pitch.
    big->transform().setLocalEulerAngles({0, 0, 0});
    auto* bigRenderer = big->AddComponent<eng::MeshRenderer>(outerMesh, glass);
    // The object sits 2.2 m up, so the -0.2 offset puts the box centre at 2 m and its 4 m height
    // spans the ground to 4 m.
    trigger(g, {4.2f, 4.f, 1.2f}, {0, -0.2f, 0});
    auto* warn = g->AddComponent<CheckWarn>();
    warn->thisRenderer = ringRenderer;
    warn->childRenderer = bigRenderer;
    warn->color2 = {1.f, 1.f, 1.f, 0.22f};
    return warn;
}

GameObject* star(GameObject* parent, const Vec3& ground) {
    static const auto mesh = starMesh(0.7f, 0.3f);
    static const auto gold = [] {
        auto m = material("CourseStar", {1.f, 0.84f, 0.15f, 1}, false, eng::RenderMode::Opaque);
        // The star has no thickness and its normals face one way, so it needs both sides drawn to
        // stay visible while it turns.
        m->doubleSided = true;
        return m;
    }();
    GameObject* g = child(parent, "Star", ground + Vec3{0, 1.3f, 0});
    g->AddComponent<eng::MeshRenderer>(mesh, gold);
    g->AddComponent<rotate>()->axis = {0, 120.f, 0};
    g->AddComponent<eng::SphereCollider>()->setRadius(1.1f);
    g->GetComponent<eng::SphereCollider>()->setTrigger(true);
    g->AddComponent<CheckStar>();
    return g;
}

EndMission* finishPad(GameObject* parent, const Vec3& ground, float yawDegrees, float size, bool armed, const Color& warn) {
    static const auto padMaterial = material("FinishPad", Color::white(), false, eng::RenderMode::Transparent);
    GameObject* g = child(parent, "Finish", ground + Vec3{0, 0.06f, 0}, yawDegrees);
    auto* pad = g->AddComponent<eng::MeshRenderer>(eng::MeshBuilder::cylinder(size * 0.5f, 0.04f, 40, true), padMaterial);
    // The visible disc is inscribed in this square volume: at size 12 its radius is 6 m, while the
    // corners of the volume reach about 8.5 m from the centre.
    trigger(g, {size, 4.f, size}, {0, 2.f, 0});
    auto* blink = g->AddComponent<Clignote>();
    blink->allRenderer = pad;
    blink->colorWarn = warn;
    blink->isWarning = armed;
    if (eng::Material* m = pad->material()) m->color = armed ? warn : Color::white();
    return g->AddComponent<EndMission>();
}

GameObject* beaconColumn(GameObject* parent, const Vec3& ground, const Color& colour) {
    static const auto ringMesh = eng::MeshBuilder::torus(3.6f, 0.34f, 36, 8);
    // Made anew on each call because the colour is an argument; the three rings of one column
    // share it.
    auto glow = material("BeaconRing", colour, false, eng::RenderMode::Transparent);
    glow->fog = false;  // seen from across the city
    GameObject* g = child(parent, "Beacon", ground);
    auto* beacon = g->AddComponent<Beacon>();
    beacon->minY = ground.y + 0.3f;
    // Low enough to stay under the mission card in the chase view.
    beacon->maxY = ground.y + 9.3f;
    beacon->Speed = 2.5f;
    // The rings start 0.3, 3.3 and 6.3 m up. Three gaps of 3 m fill the 9 m between minY and maxY,
    // so a change to the count or spacing needs a matching change to that range.
    for (int i = 0; i < 3; ++i) {
        GameObject* r = child(g, "Ring", ground + Vec3{0, 0.3f + float(i) * 3.f, 0});
        r->AddComponent<eng::MeshRenderer>(ringMesh, glow);
        r->AddComponent<BeaconRing>();
    }
    return g;
}

GameObject* startLine(GameObject* parent, const Vec3& ground, float yawDegrees, float width) {
    static const auto black = material("StartBlack", {0.08f, 0.08f, 0.1f, 1}, true, eng::RenderMode::Opaque);
    static const auto white = material("StartWhite", {0.95f, 0.95f, 0.95f, 1}, true, eng::RenderMode::Opaque);
    GameObject* g = child(parent, "StartLine", ground + Vec3{0, 0.03f, 0}, yawDegrees);
    // Rounds the count down and then stretches the squares to fill the width exactly: 10 m gives
    // 12 squares of about 0.83 m. The minimum of two keeps the division below from hitting zero on
    // a narrow line.
    const int squares = std::max(2, int(width / 0.8f));
    const float step = width / float(squares);
    const auto tile = eng::MeshBuilder::box({step, 0.02f, step});
    for (int row = 0; row < 2; ++row)
        for (int i = 0; i < squares; ++i) {
            GameObject* t = GameObject::Create("Square", g);
            // Local coordinates, unlike child(), so the grid turns with the line's yaw. The half
            // steps centre it: the two rows lie half a square before and behind the origin.
            t->transform().setLocalPosition({-width * 0.5f + step * (float(i) + 0.5f), 0, step * (float(row) - 0.5f)});
            t->AddComponent<eng::MeshRenderer>(tile, (i + row) % 2 ? black : white);
        }
    return g;
}

eng::Transform* placement(GameObject* parent, const char* name, const Vec3& position, float yawDegrees) {
    return &child(parent, name, position, yawDegrees)->transform();
}

}  // namespace content::markers
