// The proving ground's solid features: the infield ramp, the walls beside
// the west straight, the fence round the terrain and the far boundary.
#include "content/provingground/ProvingGroundLayout.h"
#include "content/provingground/SceneParts.h"
#include "engine/physics/Collider.h"
#include "engine/scene/GameObject.h"
#include "game/vehicle/ManageLimit.h"

namespace content::proving {

namespace {

constexpr int kGroundLayer = 9;
constexpr int kWallLayer = 14;

void buildRamp(eng::GameObject* root) {
    auto deck = flatMaterial("RampDeck", {0.85f, 0.66f, 0.16f, 1});
    const float z0 = kRampStartZ, z1 = z0 + kRampLength, z2 = z1 + kRampTop, z3 = z2 + kRampLength;
    slope("RampUp", root, {kRampX, 0, z0}, {kRampX, kRampHeight, z1}, 6, deck, kGroundLayer);
    solidBox("RampTop", root, {kRampX, kRampHeight / 2, (z1 + z2) / 2}, {6, kRampHeight, kRampTop}, deck, kGroundLayer);
    slope("RampDown", root, {kRampX, kRampHeight, z2}, {kRampX, 0, z3}, 6, deck, kGroundLayer);
}

void buildWalls(eng::GameObject* root) {
    auto concrete = flatMaterial("Wall", {0.7f, 0.68f, 0.64f, 1});
    for (int i = 0; i < 4; ++i) {
        const float z = -90.f + float(i) * 50.f;
        solidBox("Wall", root, {kWallX, 1.5f, z}, {0.6f, 3, 36}, concrete, kWallLayer);
    }
    // A corner in the infield: two walls meeting, to back the camera into.
    solidBox("InfieldWallA", root, {-30, 2, 60}, {20, 4, 0.6f}, concrete, kWallLayer);
    solidBox("InfieldWallB", root, {-40, 2, 50}, {0.6f, 4, 20}, concrete, kWallLayer);
}

void buildFence(eng::GameObject* root) {
    auto fence = flatMaterial("Fence", {0.55f, 0.12f, 0.1f, 1});
    const float s = kHalfSize - 1;
    solidBox("FenceNorth", root, {0, 0.6f, s}, {2 * s, 1.2f, 0.4f}, fence, kWallLayer);
    solidBox("FenceSouth", root, {0, 0.6f, -s}, {2 * s, 1.2f, 0.4f}, fence, kWallLayer);
    solidBox("FenceEast", root, {s, 0.6f, 0}, {0.4f, 1.2f, 2 * s}, fence, kWallLayer);
    solidBox("FenceWest", root, {-s, 0.6f, 0}, {0.4f, 1.2f, 2 * s}, fence, kWallLayer);
}

// The playable square's edge, shown only while the car is outside it.
void buildBoundary(eng::GameObject* root) {
    auto red = flatMaterial("Boundary", {0.9f, 0.1f, 0.1f, 0.5f});
    red->renderMode = eng::RenderMode::Transparent;
    red->lit = false;
    eng::GameObject* limit = eng::GameObject::Create("Limit", root);
    eng::GameObject* shown = eng::GameObject::Create("Boundary", limit);
    const float e = ManageLimit::kLimit;
    for (auto [c, s] : {std::pair{eng::Vec3(0, 20, e), eng::Vec3(2 * e, 40, 1)}, {eng::Vec3(0, 20, -e), eng::Vec3(2 * e, 40, 1)},
                        {eng::Vec3(e, 20, 0), eng::Vec3(1, 40, 2 * e)}, {eng::Vec3(-e, 20, 0), eng::Vec3(1, 40, 2 * e)}}) {
        eng::GameObject* side = solidBox("BoundaryWall", shown, c, s, red, 0);
        // Seen, not felt.
        side->GetComponent<eng::Collider>()->setEnabled(false);
    }
    limit->AddComponent<ManageLimit>()->thisGameobject = shown;
}

}  // namespace

eng::GameObject* buildTrack() {
    eng::GameObject* root = eng::GameObject::Create("Track");
    buildRamp(root);
    buildWalls(root);
    buildFence(root);
    buildBoundary(root);
    return root;
}

}  // namespace content::proving
