#include "content/freeflight/StreetPosts.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "game/core/PhysicsProps.h"
#include "game/ui/CameraMove.h"

namespace content {

namespace {

constexpr float kPoleRadius = 0.12f;
// A post comes loose this close to a car's box: a car at 50 km/h moves 0.28 m
// a step, so the body exists before the car would pass into the pole.
constexpr float kReach = 0.35f;
// Around the outermost posts of a tile, so a car is inside the trigger before it reaches one.
constexpr float kTriggerMargin = 4.f;
// Buckets within a tile: a car's box (a few metres) touches at most four.
constexpr float kCell = 16.f;
int cellOf(float v) { return int(std::floor(v / kCell)); }

void addBox(eng::GameObject* go, const eng::Vec3& size, const eng::Vec3& centre) {
    auto* box = go->AddComponent<eng::BoxCollider>();
    box->setSize(size);
    box->setCenter(centre);
}

// Gives the object its body by the loose-prop rule, with the weight high up the pole so it topples.
void fall(eng::GameObject* go, float mass, float centreOfMassHeight) {
    auto* prop = go->AddComponent<AddRigidbody>();
    prop->Masse = mass;
    prop->knockOver();
    if (auto* rb = go->GetComponent<eng::Rigidbody>()) rb->setCenterOfMass({0, centreOfMassHeight, 0});
}

// A collider's box in its own frame, worked out once for all the posts of a tile.
struct ColliderBox {
    eng::Mat4 toLocal;
    eng::Vec3 centreLocal, half, centreWorld;
    float reachLocal, radiusWorld;
};

ColliderBox boxOf(const eng::Collider& c) {
    const eng::Mat4 world = c.transform().localToWorldMatrix();
    eng::Vec3 half(0.5f);
    if (c.kind() == eng::Collider::Kind::Box) half = static_cast<const eng::BoxCollider&>(c).size() * 0.5f;
    const float scale = std::max(glm::length(eng::Vec3(world[0])), 1e-3f);
    return {glm::inverse(world), c.center(), half, eng::Vec3(world * eng::Vec4(c.center(), 1.f)), (kPoleRadius + kReach) / scale,
            glm::length(half) * scale + kPoleRadius + kReach};
}

bool touches(const ColliderBox& b, const StreetPost& post) {
    const float dx = post.position.x - b.centreWorld.x, dz = post.position.z - b.centreWorld.z;
    if (dx * dx + dz * dz > b.radiusWorld * b.radiusWorld) return false;
    // The point of the pole level with the box's centre, in the box's frame.
    const eng::Vec3 onPole = post.position + eng::Vec3(0, std::clamp(b.centreWorld.y - post.position.y, 0.f, post.height), 0);
    const eng::Vec3 q = eng::Vec3(b.toLocal * eng::Vec4(onPole, 1.f)) - b.centreLocal;
    return std::abs(q.x) <= b.half.x + b.reachLocal && std::abs(q.y) <= b.half.y + b.reachLocal && std::abs(q.z) <= b.half.z + b.reachLocal;
}

}  // namespace

bool StreetPostTile::knocks(const eng::Collider& other) {
    // A car's own trigger volumes (water probes) pass through posts.
    if (other.isTrigger()) return false;
    return AddRigidbody::knocksOver(other.layer()) || other.CompareTag("TrafficCar");
}

void StreetPostTile::indexPosts() {
    cells_.clear();
    for (std::size_t i = 0; i < posts.size(); ++i) cells_[{cellOf(posts[i].position.x), cellOf(posts[i].position.z)}].push_back(i);
}

std::vector<std::size_t>* StreetPostTile::cell(int x, int z) {
    auto it = cells_.find({x, z});
    return it == cells_.end() ? nullptr : &it->second;
}

void StreetPostTile::knockWhatReaches(eng::Collider& other) {
    if (!knocks(other)) return;
    if (cells_.empty() && !posts.empty()) indexPosts();
    const ColliderBox box = boxOf(other);
    const float r = box.radiusWorld;
    for (int x = cellOf(box.centreWorld.x - r); x <= cellOf(box.centreWorld.x + r); ++x)
        for (int z = cellOf(box.centreWorld.z - r); z <= cellOf(box.centreWorld.z + r); ++z)
            if (const std::vector<std::size_t>* near = cell(x, z))
                for (std::size_t i : *near)
                    if (!posts[i].loose && touches(box, posts[i])) knockOver(i);
}

eng::GameObject* StreetPostTile::knockOver(std::size_t i) {
    if (i >= posts.size() || posts[i].loose) return nullptr;
    StreetPost& post = posts[i];
    post.loose = true;
    if (eng::Component* blocker = post.viewBlocker.get()) eng::Destroy(blocker);
    return post.kind == StreetPost::Kind::Lamp ? looseLamp(post) : looseSignal(post);
}

eng::GameObject* StreetPostTile::looseLamp(StreetPost& post) {
    if (!lampModel) return nullptr;
    auto* go = eng::GameObject::Create("StreetLight");
    go->layer = post.layer;
    go->transform().setPosition(post.position + eng::Vec3(0, 0.02f, 0));  // clear of the pavement it stood in
    go->transform().setEulerAngles({0, post.yawDegrees, 0});
    go->transform().setLocalScale(eng::Vec3(post.height / 8.f));
    go->AddComponent<eng::MeshRenderer>(lampModel->pole, lampModel->poleMaterial);
    auto* glass = eng::GameObject::Create("LampGlass", go);
    glass->layer = post.layer;
    glass->AddComponent<eng::MeshRenderer>(lampModel->glass, lampModel->glassMaterial);
    addBox(go, {0.25f, 8.f, 0.25f}, {0, 4.f, 0});
    addBox(go, {0.3f, 0.25f, 2.1f}, {0, 7.85f, 1.05f});  // the arm, so a fallen lamp lies on it
    for (const auto& copy : post.drawn) copy->hide();
    post.object = go;
    fall(go, kLampPostMass, 3.5f);
    return go;
}

eng::GameObject* StreetPostTile::looseSignal(StreetPost& post) {
    eng::GameObject* go = post.object.get();
    if (!go) return nullptr;
    addBox(go, {0.2f, 3.4f, 0.2f}, {0, 1.7f, 0});
    addBox(go, {0.4f, 1.f, 0.3f}, {0, 3.7f, 0});
    fall(go, kSignalPostMass, 2.2f);
    return go;
}

void StreetPosts::add(StreetPost post) {
    const int tx = int(std::floor((post.position.x + half_) / tile_)), tz = int(std::floor((post.position.z + half_) / tile_));
    tiles_[{post.layer, tx, tz}].push_back(std::move(post));
}

int StreetPosts::flush(eng::GameObject* parent) {
    int made = 0;
    eng::GameObject* viewBlockers = nullptr;  // beside the posts' own root, which holds only their tiles
    for (auto& [key, posts] : tiles_) {
        eng::Vec3 lo(1e9f), hi(-1e9f);
        for (const StreetPost& p : posts) {
            lo = glm::min(lo, p.position);
            hi = glm::max(hi, p.position + eng::Vec3(0, p.height, 0));
        }
        lo -= eng::Vec3(kTriggerMargin);
        hi += eng::Vec3(kTriggerMargin);
        auto* go = eng::GameObject::Create("Posts " + std::to_string(std::get<1>(key)) + "," + std::to_string(std::get<2>(key)), parent);
        // Out of every ray and ground probe (they would stop on the box), still paired with cars.
        go->layer = eng::Physics::kIgnoreRaycastLayer;
        go->transform().setPosition((lo + hi) * 0.5f);
        auto* area = go->AddComponent<eng::BoxCollider>();
        area->setSize(hi - lo);
        area->setTrigger(true);
        // The standing poles stop the follow camera as tree crowns do: triggers
        // on a layer nothing else meets, one holder per tile.
        if (!viewBlockers) {
            eng::Transform* above = parent ? parent->transform().parent() : nullptr;
            viewBlockers = eng::GameObject::Create("PostViewBlockers", above ? above->gameObject() : nullptr);
            viewBlockers->layer = CameraMove::kViewBlockerLayer;
        }
        auto* blockers = eng::GameObject::Create("Poles", viewBlockers);
        blockers->layer = CameraMove::kViewBlockerLayer;
        for (StreetPost& p : posts) {
            auto* pole = blockers->AddComponent<eng::BoxCollider>();
            pole->setTrigger(true);
            pole->setCenter(p.position + eng::Vec3(0, p.height * 0.5f, 0));
            pole->setSize({0.3f, p.height, 0.3f});
            p.viewBlocker = pole;
        }
        auto* tile = go->AddComponent<StreetPostTile>();
        tile->posts = std::move(posts);
        tile->lampModel = lampModel_;
        tile->indexPosts();
        ++made;
    }
    tiles_.clear();
    return made;
}

}  // namespace content
