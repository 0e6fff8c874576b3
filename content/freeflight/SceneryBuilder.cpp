#include "content/freeflight/SceneryBuilder.h"

#include <cmath>
#include <map>
#include <utility>

#include "content/freeflight/TrafficLightHead.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "game/core/DistanceMarkers.h"
#include "game/core/PhysicsProps.h"
#include "game/ui/CameraMove.h"

namespace content {

namespace {

eng::GameObject* placed(const char* name, eng::GameObject* parent, const eng::Vec3& at, float yaw, int layer) {
    auto* go = eng::GameObject::Create(name, parent);
    go->layer = layer;
    go->transform().setPosition(at);
    go->transform().setEulerAngles({0, yaw, 0});
    return go;
}

unsigned hashOf(const eng::Vec3& p) { return unsigned(int(p.x * 7.f)) * 73856093u ^ unsigned(int(p.z * 7.f)) * 19349663u; }

eng::Mat4 placement(const eng::Vec3& at, float yawDegrees, const eng::Vec3& scale) {
    eng::Mat4 m = glm::translate(eng::Mat4(1.f), at);
    m = glm::rotate(m, yawDegrees * eng::kDeg2Rad, eng::vec::up);
    return glm::scale(m, scale);
}

}  // namespace

void buildTrees(const city::CityLayout& city, const CityMaterials& m, const SceneryMeshes& meshes, TileMeshes& tiles, TileColliders& solids) {
    // Crowns only stop the follow camera: trigger boxes, a little inside the
    // leaves, on a layer that collides with nothing (cars and their wheels
    // drive under branches; every other probe skips triggers or that layer).
    auto* crowns = eng::GameObject::Create("TreeCrowns");
    crowns->layer = CameraMove::kViewBlockerLayer;
    if (eng::PhysicsWorld::current())
        for (int other = 0; other < eng::Physics::kLayerCount; ++other)
            eng::Physics::IgnoreLayerCollision(CameraMove::kViewBlockerLayer, other);
    // Crowns as the tree meshes shape them, per kind: middle and half height
    // (of the tree's height) and radius (of the crown's).
    struct Crown { float middle, halfHeight, radius; };
    static constexpr Crown kCrowns[] = {{0.66f, 0.3f, 0.75f}, {0.6f, 0.38f, 0.6f}, {0.92f, 0.1f, 0.75f}};
    std::map<std::pair<int, int>, eng::GameObject*> crownSquares;
    for (const city::Tree& t : city.scenery.trees) {
        const unsigned h = hashOf(t.position);
        const int layer = city::layerIndex(t.layer);
        tiles.addInstance(t.position, layer, m.plain, meshes.trees[std::size_t(t.kind)][h % 3u],
                          placement(t.position, float(h % 360u), {t.crownRadius, t.height, t.crownRadius}));
        // The trunk is what a car hits.
        solids.box(layer, {t.position + eng::Vec3(0, t.height * 0.25f, 0), {0.25f, t.height * 0.25f, 0.25f}, 0.f});
        // A few dozen crowns an object, by 100 m square: an object with thousands of
        // components makes every component lookup on it slow.
        const std::pair<int, int> square{int(std::floor(t.position.x / 100.f)), int(std::floor(t.position.z / 100.f))};
        eng::GameObject*& holder = crownSquares[square];
        if (!holder) {
            holder = eng::GameObject::Create("Crowns", crowns);
            holder->layer = CameraMove::kViewBlockerLayer;
        }
        const Crown& c = kCrowns[std::size_t(t.kind)];
        auto* crown = holder->AddComponent<eng::BoxCollider>();
        crown->setTrigger(true);
        crown->setCenter(t.position + eng::Vec3(0, t.height * c.middle, 0));
        crown->setSize({2.f * c.radius * t.crownRadius, 2.f * c.halfHeight * t.height, 2.f * c.radius * t.crownRadius});
    }
}

void buildStreetLights(const city::CityLayout& city, const CityMaterials& m, const SceneryMeshes& meshes, TileMeshes& tiles, StreetPosts& posts) {
    for (const city::StreetLight& l : city.scenery.streetLights) {
        const int layer = city::layerIndex(l.layer);
        const float s = l.height / 8.f;
        const eng::Mat4 at = placement(l.position, l.yawDegrees, {s, s, s});
        StreetPost post;
        post.kind = StreetPost::Kind::Lamp;
        post.position = l.position;
        post.yawDegrees = l.yawDegrees;
        post.height = l.height;
        post.layer = layer;
        post.drawn = {tiles.addInstance(l.position, layer, m.plain, meshes.streetLight, at),
                      tiles.addInstance(l.position, layer, m.lamp, meshes.lampGlass, at)};
        posts.add(std::move(post));
    }
}

eng::GameObject* buildTrafficSignals(const city::CityLayout& city, const CityMaterials& m, const SceneryMeshes& meshes, StreetPosts& posts) {
    auto* root = eng::GameObject::Create("TrafficSignals");
    for (const city::TrafficLightPost& post : city.scenery.trafficLights) {
        auto* go = placed("TrafficSignal", root, post.position, post.yawDegrees, city::layerIndex(post.layer));
        go->AddComponent<eng::MeshRenderer>(meshes.signalPost, m.plain);
        StreetPost standing;
        standing.kind = StreetPost::Kind::Signal;
        standing.position = post.position;
        standing.yawDegrees = post.yawDegrees;
        standing.height = 4.2f;
        standing.layer = go->layer;
        standing.object = go;
        posts.add(std::move(standing));
        auto lens = [&](const char* name, float y) {
            auto* l = eng::GameObject::Create(name, go);
            l->layer = go->layer;
            l->transform().setLocalPosition({0, y, 0.17f});
            return l->AddComponent<eng::MeshRenderer>(meshes.signalLens, m.signalOff);
        };
        auto* head = go->AddComponent<TrafficLightHead>();
        head->lanes = &city.lanes;
        head->junction = post.junction;
        head->phase = post.phase;
        head->red = lens("LensRed", 3.95f);
        head->green = lens("LensGreen", 3.45f);
        head->redOn = m.signalRed;
        head->greenOn = m.signalGreen;
        head->off = m.signalOff;
        if (post.layer == city::SceneryLayer::Small) go->AddComponent<DistanceObjectMini>();
    }
    return root;
}

eng::GameObject* buildProps(const city::CityLayout& city, const CityMaterials& m, const SceneryMeshes& meshes) {
    auto* root = eng::GameObject::Create("Props");
    for (const city::Prop& p : city.scenery.props) {
        auto* go = placed("Prop", root, p.position, p.yawDegrees, city::layerIndex(p.layer));
        go->transform().setLocalScale(p.halfExtents * 2.f);
        go->AddComponent<eng::MeshRenderer>(meshes.props[std::size_t(p.kind)], m.plain);
        go->AddComponent<eng::BoxCollider>();  // unit size, scaled with the object
        if (p.kind == city::PropKind::Barrier) {
            // Road barriers hold until the player's car hits them.
            auto* rb = go->AddComponent<eng::Rigidbody>();
            rb->setMass(p.mass);
            rb->setKinematic(true);
            go->AddComponent<BeginKine>();
        } else {
            // Loose street furniture: solid until the car's trigger contact frees it.
            auto* reach = go->AddComponent<eng::BoxCollider>();
            reach->setSize({1.3f, 1.1f, 1.3f});
            reach->setTrigger(true);
            go->AddComponent<AddRigidbody>()->Masse = p.mass;
        }
        go->AddComponent<DistanceObjectMini>();
    }
    return root;
}

}  // namespace content
