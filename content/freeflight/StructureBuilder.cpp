#include "content/freeflight/StructureBuilder.h"

#include <algorithm>
#include <cmath>

#include "content/freeflight/MeshWriter.h"
#include "engine/physics/BoxCollider.h"
#include "engine/scene/GameObject.h"

namespace content {

namespace {

constexpr int kGround = city::layerIndex(city::SceneryLayer::Ground);
constexpr int kSmall = city::layerIndex(city::SceneryLayer::Small);
constexpr int kMedium = city::layerIndex(city::SceneryLayer::Medium);
const eng::Color kConcrete{0.6f, 0.6f, 0.58f}, kRail{0.5f, 0.55f, 0.6f}, kTunnelWall{0.7f, 0.68f, 0.62f};

// A solid part: drawn into the tiles and given a box collider.
void solid(const char* name, eng::GameObject* parent, const city::OrientedBox& b, const eng::Color& c, int layer,
           const CityMaterials& m, TileMeshes& tiles) {
    MeshWriter(tiles.at(b.center, layer, m.plain)).box(b, c, true);
    auto* go = eng::GameObject::Create(name, parent);
    go->layer = layer;
    go->transform().setPosition(b.center);
    go->transform().setEulerAngles({0, b.yawDegrees, 0});
    go->AddComponent<eng::BoxCollider>()->setSize(b.halfExtents * 2.f);
}

city::OrientedBox along(const city::OrientedBox& frame, float x, float y, float z, const eng::Vec3& half) {
    city::OrientedBox b;
    b.center = frame.center + frame.axisX() * x + eng::Vec3(0, y, 0) + frame.axisZ() * z;
    b.halfExtents = half;
    b.yawDegrees = frame.yawDegrees;
    return b;
}

}  // namespace

eng::GameObject* buildBridges(const city::CityLayout& city, const CityMaterials& m, TileMeshes& tiles) {
    auto* root = eng::GameObject::Create("Bridges");
    const float bed = city.river.bedHeight;
    for (const city::Bridge& b : city.roads.bridges) {
        const city::OrientedBox deck = b.deck();
        solid("BridgeDeck", root, deck, kConcrete, kGround, m, tiles);
        const float hw = deck.halfExtents.x, hl = deck.halfExtents.z, top = b.deckHeight;
        // Railings: a collider per side, posts and a top rail drawn.
        for (float side : {-1.f, 1.f}) {
            auto rail = along(deck, side * (hw - 0.1f), top - deck.center.y + 0.55f, 0, {0.1f, 0.55f, hl});
            auto* go = eng::GameObject::Create("BridgeRailing", root);
            go->layer = kSmall;
            go->transform().setPosition(rail.center);
            go->transform().setEulerAngles({0, rail.yawDegrees, 0});
            go->AddComponent<eng::BoxCollider>()->setSize(rail.halfExtents * 2.f);
            MeshWriter w(tiles.at(rail.center, kSmall, m.plain));
            w.box(along(deck, side * (hw - 0.1f), top - deck.center.y + 1.0f, 0, {0.08f, 0.06f, hl}), kRail);
            w.box(along(deck, side * (hw - 0.1f), top - deck.center.y + 0.1f, 0, {0.15f, 0.1f, hl}), kConcrete);
            for (float z = -hl + 1.f; z < hl; z += 2.5f) w.box(along(deck, side * (hw - 0.1f), top - deck.center.y + 0.55f, z, {0.04f, 0.45f, 0.04f}), kRail);
        }
        // Piers down to the river bed.
        for (float z = -hl + 20.f; z < hl - 10.f; z += 26.f) {
            const float h = (deck.center.y - 0.5f) - (bed - 1.f);
            solid("BridgePier", root, along(deck, 0, -0.5f - h * 0.5f, z, {hw * 0.7f, h * 0.5f, 1.2f}), kConcrete, kMedium, m, tiles);
        }
    }
    return root;
}

eng::GameObject* buildTunnel(const city::CityLayout& city, const CityMaterials& m, TileMeshes& tiles) {
    auto* root = eng::GameObject::Create("Tunnel");
    const city::Tunnel& t = city.roads.tunnel;
    if (t.road < 0) return root;
    for (const city::OrientedBox& tube : t.tube) {
        const float hx = tube.halfExtents.x, hy = tube.halfExtents.y, hz = tube.halfExtents.z + 0.05f;
        for (float side : {-1.f, 1.f}) solid("TunnelWall", root, along(tube, side * (hx + 0.3f), 0, 0, {0.3f, hy + 0.5f, hz}), kTunnelWall, kMedium, m, tiles);
        // A strip of lamps along the ceiling.
        MeshWriter(tiles.at(tube.center, kMedium, m.lamp)).box(along(tube, 0, hy - 0.04f, 0, {0.25f, 0.04f, hz * 0.8f}), eng::Color::white(), true);
        // The roof reaches up to the ground above, filling the cells the terrain leaves open.
        const float top = tube.center.y + hy;
        const float ground = std::max(top + 0.6f, city.terrain.height(tube.center.x, tube.center.z));
        solid("TunnelRoof", root, along(tube, 0, hy + (ground - top) * 0.5f, 0, {hx + 2.5f, (ground - top) * 0.5f, hz}), kConcrete, kGround, m, tiles);
    }
    for (const city::TunnelPortal& p : t.portals) {
        // The head wall over the mouth, from the tube's roof to just above the ground.
        city::OrientedBox frame{p.position, {1, 1, 1}, p.yawDegrees};
        const float roof = p.position.y + t.height, ground = city.terrain.height(p.position.x, p.position.z) + 1.2f;
        const float lo = roof, hi = std::max(roof + 1.f, std::max(ground, city.cityCenter.y + 1.2f));
        solid("TunnelPortal", root, along(frame, 0, (lo + hi) * 0.5f - p.position.y, 0.5f, {t.width * 0.5f + 3.f, (hi - lo) * 0.5f, 0.6f}),
              kConcrete, kMedium, m, tiles);
    }
    return root;
}

}  // namespace content
