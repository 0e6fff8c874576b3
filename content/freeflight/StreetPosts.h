#pragma once
// Lamp and signal posts stand until a car drives into them, then fall over as
// bodies of their own (AddRigidbody) and are gone 5 s later. Standing, a post
// costs no collider of its own: one trigger around each tile's posts tells
// which post a car's box reached. Lamp posts stay drawn in their tile's
// instance groups until hit; signal posts are objects already and only gain a body.
#include <map>
#include <memory>
#include <tuple>
#include <utility>
#include <vector>

#include "content/freeflight/TileMeshes.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"

namespace eng {
class Collider;
}

namespace content {

// Light enough that a car at town speed drives on through a few of them.
inline constexpr float kLampPostMass = 160.f;
inline constexpr float kSignalPostMass = 110.f;

// What a lamp post is drawn with once it is an object of its own.
struct LampPostModel {
    std::shared_ptr<eng::Mesh> pole, glass;  // 8 m tall, arm along +z
    std::shared_ptr<eng::Material> poleMaterial, glassMaterial;
};

struct StreetPost {
    enum class Kind { Lamp, Signal };
    Kind kind = Kind::Lamp;
    eng::Vec3 position{};  // foot of the pole
    float yawDegrees = 0;
    float height = 8.f;
    int layer = 0;
    std::vector<std::shared_ptr<TileCopy>> drawn;  // a lamp's copies in its tile's instance groups (pole, glass)
    eng::Ref<eng::GameObject> object;              // a signal's object; a lamp's once loose
    eng::Ref<eng::Component> viewBlocker;          // what stops the follow camera while it stands
    bool loose = false;
};

// On a static trigger around one tile's posts.
class StreetPostTile : public eng::Behaviour {
public:
    std::vector<StreetPost> posts;
    std::shared_ptr<const LampPostModel> lampModel;

    void OnTriggerEnter(eng::Collider& other) override { knockWhatReaches(other); }
    void OnTriggerStay(eng::Collider& other) override { knockWhatReaches(other); }

    // Sets post i loose as a car hitting it would; returns the falling object, null when it is loose already.
    eng::GameObject* knockOver(std::size_t i);
    // The player's car (and layer 11) as for loose props, and the traffic.
    static bool knocks(const eng::Collider& other);

    // Call after filling `posts`: buckets them so a car looks only at the posts around it.
    void indexPosts();

private:
    void knockWhatReaches(eng::Collider& other);
    std::vector<std::size_t>* cell(int x, int z);
    eng::GameObject* looseLamp(StreetPost& post);
    eng::GameObject* looseSignal(StreetPost& post);
    std::map<std::pair<int, int>, std::vector<std::size_t>> cells_;  // post indices per cell
};

// Gathers the posts per tile and layer while the city is built.
class StreetPosts {
public:
    StreetPosts(float worldHalfSize, float tile, LampPostModel lampModel)
        : half_(worldHalfSize), tile_(tile), lampModel_(std::make_shared<LampPostModel>(std::move(lampModel))) {}
    void add(StreetPost post);
    // One trigger object per tile and layer under `parent` (on the layer rays skip); returns how many.
    int flush(eng::GameObject* parent);

private:
    float half_, tile_;
    std::shared_ptr<const LampPostModel> lampModel_;
    std::map<std::tuple<int, int, int>, std::vector<StreetPost>> tiles_;  // layer, tile x, tile z
};

}  // namespace content
