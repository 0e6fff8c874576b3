#include "content/cars/TyreModels.h"

#include <cmath>
#include <functional>

#include "content/cars/CarMeshes.h"
#include "content/cars/CarParts.h"
#include "engine/render/MeshBuilder.h"
#include "engine/scene/Assets.h"
#include "engine/scene/GameObject.h"
#include "game/core/Texts.h"

namespace content {

namespace {

using eng::Color;
using eng::GameObject;
using eng::Vec3;
using carparts::kTyreRadius;
using carparts::kTyreWidth;

struct RimLook {
    Color rim;
    float rimSpecular;
    int spokes;          // 0: a plain disc
    float spokeWidth;
    Color spoke;
    bool accentRing;
    Color accent;
    Color rubber{0.07f, 0.07f, 0.08f, 1};
};

std::shared_ptr<eng::Material> surface(const char* name, const Color& c, float specular) {
    auto m = carparts::material(name, c);
    m->specular = specular;
    return m;
}

GameObject* buildTyre(int id, const RimLook& look) {
    GameObject* root = GameObject::Create("Tire" + std::to_string(id));
    auto rubber = surface("Tyre", look.rubber, 0.05f);
    auto rim = surface("Rim", look.rim, look.rimSpecular);
    GameObject* tyre = GameObject::Create("Tyre", root);
    auto* r = tyre->AddComponent<eng::MeshRenderer>();
    r->mesh = carmesh::wheel(kTyreRadius, kTyreWidth);
    r->setSharedMaterials({rubber, rim});

    const float hw = kTyreWidth * 0.5f, inner = kTyreRadius * 0.62f;
    auto spokeMat = surface("Spoke", look.spoke, look.rimSpecular);
    auto hubMesh = eng::MeshBuilder::cylinder(0.055f, 0.02f, 16);
    for (float side : {1.f, -1.f}) {
        const float x = side * hw * 0.78f;
        if (look.spokes > 0) {
            const float length = inner - 0.05f;
            auto spokeMesh = eng::MeshBuilder::box({0.02f, length, look.spokeWidth});
            for (int i = 0; i < look.spokes; ++i) {
                const eng::Quat turn = eng::angleAxis(360.f * float(i) / float(look.spokes), eng::vec::right);
                GameObject* s = GameObject::Create("Spoke", tyre);
                s->transform().setLocalPosition(Vec3(x, 0, 0) + turn * Vec3(0, 0.05f + length * 0.5f, 0));
                s->transform().setLocalRotation(turn);
                s->AddComponent<eng::MeshRenderer>(spokeMesh, spokeMat);
            }
        }
        GameObject* hub = GameObject::Create("Hub", tyre);
        hub->transform().setLocalPosition({side * hw * 0.8f, 0, 0});
        hub->transform().setLocalEulerAngles({0, 0, 90});
        hub->AddComponent<eng::MeshRenderer>(hubMesh, spokeMat);
        if (look.accentRing) {
            GameObject* ring = GameObject::Create("Accent", tyre);
            ring->transform().setLocalPosition({side * hw * 0.92f, 0, 0});
            ring->transform().setLocalEulerAngles({0, 0, 90});
            ring->AddComponent<eng::MeshRenderer>(eng::MeshBuilder::torus(inner * 0.97f, 0.012f, 36, 6), carparts::glow("Accent", look.accent));
        }
    }
    return root;
}

struct Entry {
    TyreStyle style;
    RimLook look;
};

const std::vector<Entry>& entries() {
    static const std::vector<Entry> all = {
        {{0, TextId::TyreSteel, {}, 0, {}}, {{0.78f, 0.8f, 0.84f, 1}, 0.8f, 0, 0, {0.6f, 0.62f, 0.66f, 1}, false, {}}},
        {{1, TextId::TyreChromeStar, {}, 0, {}}, {{0.92f, 0.93f, 0.96f, 1}, 1.f, 5, 0.05f, {0.95f, 0.96f, 0.98f, 1}, false, {}}},
        {{2, TextId::TyreBlackSport, {}, 0, {}}, {{0.08f, 0.08f, 0.09f, 1}, 0.7f, 7, 0.03f, {0.12f, 0.12f, 0.13f, 1}, true, {0.95f, 0.1f, 0.1f, 1}}},
        {{3, TextId::TyreGoldMesh, {}, 0, {}}, {{0.85f, 0.68f, 0.25f, 1}, 0.9f, 12, 0.018f, {0.9f, 0.74f, 0.3f, 1}, false, {}}},
        {{4, TextId::TyreWhiteRally, {}, 0, {}}, {{0.95f, 0.95f, 0.96f, 1}, 0.5f, 6, 0.04f, {0.92f, 0.92f, 0.94f, 1}, false, {}}},
        {{5, TextId::TyreBlueLine, {}, 0, {}}, {{0.2f, 0.22f, 0.26f, 1}, 0.8f, 10, 0.022f, {0.3f, 0.32f, 0.36f, 1}, true, {0.2f, 0.55f, 1, 1}}},
    };
    return all;
}

}  // namespace

const std::vector<TyreStyle>& tyreStyles() {
    static const std::vector<TyreStyle> styles = [] {
        std::vector<TyreStyle> s;
        for (const Entry& e : entries()) {
            TyreStyle style = e.style;
            style.rim = e.look.rim;
            style.spokes = e.look.spokes;
            style.accent = e.look.accentRing ? e.look.accent : Color{0, 0, 0, 0};
            s.push_back(style);
        }
        return s;
    }();
    return styles;
}

void registerTyreModels() {
    for (const Entry& e : entries()) {
        const int id = e.style.id;
        const RimLook look = e.look;
        eng::Assets::registerPrefab("tire/Tire" + std::to_string(id), [id, look] { return buildTyre(id, look); });
    }
}

}  // namespace content
