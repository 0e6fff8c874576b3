#include "content/cars/CarParts.h"

#include <algorithm>
#include <cmath>

#include "engine/render/MeshBuilder.h"

namespace content::carparts {

namespace {

using eng::Color;
using eng::GameObject;
using eng::Vec2;
using eng::Vec3;

// The hull's nose (or tail) at height y: the farthest z the profile reaches there.
float endZAt(const carmesh::Profile& p, float y, bool front) {
    float best = front ? -10.f : 10.f;
    const std::size_t n = p.points.size();
    for (std::size_t i = 0; i < n; ++i) {
        const Vec2 a = p.points[i], b = p.points[(i + 1) % n];
        if ((y < std::min(a.y, b.y)) || (y > std::max(a.y, b.y)) || a.y == b.y) continue;
        const float z = a.x + (b.x - a.x) * (y - a.y) / (b.y - a.y);
        best = front ? std::max(best, z) : std::min(best, z);
    }
    return best;
}

}  // namespace

std::shared_ptr<eng::Material> material(const char* name, const Color& c) {
    auto m = eng::Material::create(name);
    m->color = c;
    return m;
}

std::shared_ptr<eng::Material> glow(const char* name, const Color& c) {
    auto m = material(name, c);
    m->lit = false;
    m->emission = c;
    return m;
}

GameObject* child(const char* name, GameObject* parent, const Vec3& at) {
    GameObject* g = GameObject::Create(name, parent);
    g->layer = kCarLayer;
    g->transform().setLocalPosition(at);
    return g;
}

GameObject* part(const char* name, GameObject* parent, std::shared_ptr<eng::Mesh> mesh, std::shared_ptr<eng::Material> mat, const Vec3& at,
                 const Vec3& euler) {
    GameObject* g = child(name, parent, at);
    g->transform().setLocalEulerAngles(euler);
    g->AddComponent<eng::MeshRenderer>(std::move(mesh), std::move(mat));
    return g;
}

Body buildBody(GameObject* car, const CarDesign& d) {
    auto paint = material("CarPaint", Color::white());
    paint->mainTexture = carmesh::livery(d.livery, d.shape);
    paint->reflectivity = 0.45f;
    paint->specular = 0.6f;
    // Tinted: the cabin shows through at high quality (InteriorHD).
    auto glass = material("CarGlass", {0.06f, 0.08f, 0.12f, 0.8f});
    glass->renderMode = eng::RenderMode::Transparent;
    glass->doubleSided = true;
    glass->reflectivity = 0.7f;
    glass->specular = 0.9f;
    GameObject* bodyObject = child("Body", car, eng::vec::zero);
    auto* r = bodyObject->AddComponent<eng::MeshRenderer>();
    r->mesh = carmesh::body(d.shape);
    r->setSharedMaterials({paint, glass});
    r->castBlobShadow = true;

    const float hw = d.halfWidth(), half = d.halfLength();
    const carmesh::Profile& hull = d.shape.hull;
    auto trim = material("Trim", {0.12f, 0.12f, 0.13f, 1});
    part("BumperFront", bodyObject, eng::MeshBuilder::box({2 * hw + 0.02f, 0.22f, 0.18f}), trim, {0, d.bumperY, half - 0.05f});
    part("BumperRear", bodyObject, eng::MeshBuilder::box({2 * hw + 0.02f, 0.22f, 0.18f}), trim, {0, d.bumperY, -half + 0.05f});
    const float grilleY = d.lampY - 0.04f;
    part("Grille", bodyObject, eng::MeshBuilder::box({hw, 0.16f, 0.04f}), trim, {0, grilleY, endZAt(hull, grilleY, true)});
    auto pillar = material("Pillar", {0.94f, 0.94f, 0.95f, 1});
    auto head = glow("Headlight", {1, 0.97f, 0.85f, 1});
    auto tail = glow("Taillight", {0.85f, 0.05f, 0.05f, 1});
    const carmesh::Profile& cabin = d.shape.cabin;
    const float pillarLean = std::atan2(cabin.topInset, std::max(0.05f, cabin.roof - cabin.belt)) * eng::kRad2Deg;
    float cabinRear = 10, cabinFront = -10;
    for (const Vec2& q : cabin.points) cabinRear = std::min(cabinRear, q.x), cabinFront = std::max(cabinFront, q.x);
    for (float s : {-1.f, 1.f}) {
        part("Headlight", bodyObject, eng::MeshBuilder::box({0.34f, 0.12f, 0.04f}), head, {s * (hw - 0.28f), d.lampY, endZAt(hull, d.lampY, true)});
        part("Taillight", bodyObject, eng::MeshBuilder::box({0.36f, 0.12f, 0.04f}), tail,
             {s * (hw - 0.26f), d.tailLampY, endZAt(hull, d.tailLampY, false)});
        part("Mirror", bodyObject, eng::MeshBuilder::box({0.18f, 0.1f, 0.08f}), trim, {s * (hw + 0.08f), d.mirrorY, d.mirrorZ});
        if (d.shape.cabinSidesGlass)
            // Door pillar on the leaning cabin side, in the body colour.
            part("Pillar", bodyObject, eng::MeshBuilder::box({0.04f, cabin.roof - cabin.belt, 0.14f}), pillar,
                 {s * (cabin.halfWidth - cabin.topInset * 0.45f), (cabin.belt + cabin.roof) * 0.5f, (cabinRear + cabinFront) * 0.5f},
                 {0, 0, -s * pillarLean});
    }
    if (d.bedRails) {
        float hullTop = 0;
        for (const Vec2& q : hull.points) hullTop = std::max(hullTop, q.y);
        const float bedLength = cabinRear + half - 0.1f;
        for (float s : {-1.f, 1.f})
            part("BedRail", bodyObject, eng::MeshBuilder::box({0.06f, 0.2f, bedLength}), trim,
                 {s * (hw - 0.03f), hullTop + 0.1f, -half + 0.05f + bedLength * 0.5f});
        part("Tailgate", bodyObject, eng::MeshBuilder::box({2 * hw - 0.06f, 0.2f, 0.06f}), trim, {0, hullTop + 0.1f, -half + 0.03f});
    }
    return {r, paint};
}

GameObject* buildInterior(GameObject* car, const CarDesign& d) {
    GameObject* in = child("InteriorHD", car, {0, d.interiorY, 0});
    auto seat = material("Seat", {0.16f, 0.16f, 0.18f, 1});
    auto dash = material("Dashboard", {0.1f, 0.1f, 0.11f, 1});
    float cabinRear = 10, cabinFront = -10;
    for (const Vec2& q : d.shape.cabin.points) cabinRear = std::min(cabinRear, q.x), cabinFront = std::max(cabinFront, q.x);
    const float dashZ = cabinFront - 0.6f, seatZ = dashZ - 0.85f, benchZ = seatZ - 1.05f;
    const float seatX = std::min(0.4f, d.shape.cabin.halfWidth - 0.42f);
    for (float x : {-seatX, seatX}) {
        part("SeatBase", in, eng::MeshBuilder::box({0.5f, 0.14f, 0.5f}), seat, {x, 0.72f, seatZ});
        part("SeatBack", in, eng::MeshBuilder::box({0.5f, 0.6f, 0.12f}), seat, {x, 1.05f, seatZ - 0.3f}, {-12, 0, 0});
    }
    if (benchZ - 0.25f > cabinRear) part("RearBench", in, eng::MeshBuilder::box({1.4f, 0.5f, 0.45f}), seat, {0, 0.9f, benchZ});
    part("Dashboard", in, eng::MeshBuilder::box({2 * seatX + 0.7f, 0.22f, 0.4f}), dash, {0, 0.98f, dashZ});
    part("SteeringWheel", in, eng::MeshBuilder::torus(0.17f, 0.025f, 16, 6), dash, {-seatX, 1.08f, dashZ - 0.25f}, {-65, 0, 0});
    return in;
}

GameObject* buildLightBarHousing(GameObject* car, const CarDesign& d) {
    auto base = material("LightBarBase", {0.1f, 0.1f, 0.11f, 1});
    const float width = std::min(1.2f, 2 * d.shape.cabin.halfWidth - 0.3f);
    GameObject* bar = part("LightBar", car, eng::MeshBuilder::box({width, 0.1f, 0.26f}), base, d.lightBar);
    const float lens = width * 0.42f;
    part("LensRed", bar, eng::MeshBuilder::box({lens, 0.09f, 0.22f}), glow("LensRed", {0.8f, 0.05f, 0.05f, 1}), {-width * 0.27f, 0.09f, 0});
    part("LensBlue", bar, eng::MeshBuilder::box({lens, 0.09f, 0.22f}), glow("LensBlue", {0.08f, 0.2f, 0.9f, 1}), {width * 0.27f, 0.09f, 0});
    return bar;
}

eng::Vec3 wheelScale(const CarDesign& d) {
    const float r = d.wheelRadius / kTyreRadius;
    return {d.wheelWidth / kTyreWidth, r, r};
}

}  // namespace content::carparts
