// The water of the proving ground: the pond pit (deep enough to drown in)
// crossed by a road tunnel that keeps the water out, and a shallow ford of
// two overlapping pools across the west straight.
#include "content/provingground/ProvingGroundLayout.h"
#include "content/provingground/SceneParts.h"
#include "engine/scene/GameObject.h"
#include "game/vehicle/WaterExcept.h"
#include "game/vehicle/WaterTop.h"

namespace content::proving {

namespace {

constexpr int kGroundLayer = 9;
constexpr int kWallLayer = 14;

void buildPond(eng::GameObject* root) {
    const float cx = (kPondMinX + kPondMaxX) / 2, cz = (kPondMinZ + kPondMaxZ) / 2;
    const float sx = kPondMaxX - kPondMinX, sz = kPondMaxZ - kPondMinZ;
    auto bank = flatMaterial("PondBank", {0.38f, 0.31f, 0.22f, 1});
    // Pit sides, so the pond does not look cut out of thin air.
    solidBox("BankSouth", root, {cx, -kPondDepth / 2, kPondMinZ - 0.25f}, {sx, kPondDepth, 0.5f}, bank, kGroundLayer);
    solidBox("BankNorth", root, {cx, -kPondDepth / 2, kPondMaxZ + 0.25f}, {sx, kPondDepth, 0.5f}, bank, kGroundLayer);
    solidBox("BankWest", root, {kPondMinX - 0.25f, -kPondDepth / 2, cz}, {0.5f, kPondDepth, sz}, bank, kGroundLayer);
    solidBox("BankEast", root, {kPondMaxX + 0.25f, -kPondDepth / 2, cz}, {0.5f, kPondDepth, sz}, bank, kGroundLayer);

    eng::GameObject* water = volume("Pond", root, {cx, -kPondDepth / 2 - 0.05f, cz}, {sx, kPondDepth - 0.1f, sz});
    // The surface in two parts: none over the tunnel, whose roof shows through.
    const float tunnelSouth = kTunnelZ - kTunnelWidth / 2 - 0.5f, tunnelNorth = kTunnelZ + kTunnelWidth / 2 + 0.5f;
    waterSurface("PondSurfaceSouth", root, {cx, -0.15f, (kPondMinZ + tunnelSouth) / 2}, sx, tunnelSouth - kPondMinZ);
    waterSurface("PondSurfaceNorth", root, {cx, -0.15f, (tunnelNorth + kPondMaxZ) / 2}, sx, kPondMaxZ - tunnelNorth);

    // The tunnel: ramps down from both banks to a deck, walls on both sides, a roof over the deep part.
    auto road = flatMaterial("TunnelRoad", {0.32f, 0.32f, 0.34f, 1});
    auto concrete = flatMaterial("TunnelConcrete", {0.62f, 0.62f, 0.6f, 1});
    const float deckWest = kPondMinX + kTunnelRampLength, deckEast = kPondMaxX - kTunnelRampLength;
    slope("TunnelRampEast", root, {kPondMaxX + 0.5f, 0, kTunnelZ}, {deckEast, kTunnelDeck, kTunnelZ}, kTunnelWidth, road, kGroundLayer);
    slope("TunnelRampWest", root, {deckWest, kTunnelDeck, kTunnelZ}, {kPondMinX - 0.5f, 0, kTunnelZ}, kTunnelWidth, road, kGroundLayer);
    solidBox("TunnelDeck", root, {(deckWest + deckEast) / 2, kTunnelDeck - 0.3f, kTunnelZ}, {deckEast - deckWest + 0.4f, 0.6f, kTunnelWidth},
             road, kGroundLayer);
    for (float side : {-1.f, 1.f}) {
        const float z = kTunnelZ + side * (kTunnelWidth / 2 + 0.3f);
        solidBox("TunnelWall", root, {cx, (-kPondDepth + 0.6f) / 2, z}, {sx, kPondDepth + 0.6f, 0.6f}, concrete, kWallLayer);
    }
    solidBox("TunnelRoof", root, {(deckWest + deckEast) / 2, 0.75f, kTunnelZ}, {deckEast - deckWest, 0.3f, kTunnelWidth + 1.2f},
             concrete, kWallLayer);
    eng::GameObject* dry = volume("Tunnel", water, {cx, kTunnelDeck + 2.3f, kTunnelZ}, {sx + 8, 5.5f, kTunnelWidth - 0.2f});
    dry->AddComponent<WaterExcept>();
    water->AddComponent<WaterTop>();
}

void buildFord(eng::GameObject* root) {
    // Two pools that overlap across the middle of the crossing.
    const float x = -kStraightX;
    const float width = kRoadWidth + 6;
    for (float dz : {-3.f, 3.f}) {
        eng::GameObject* pool = volume(dz < 0 ? "FordSouth" : "FordNorth", root, {x, kFordDepth / 2 - 0.25f, kFordZ + dz},
                                       {width, kFordDepth + 0.5f, 10});
        eng::GameObject* dry = volume("FordDry", pool, {x, -20, kFordZ}, {1, 1, 1});  // every water volume has its exception
        dry->AddComponent<WaterExcept>();
        pool->AddComponent<WaterTop>();
    }
    waterSurface("FordSurface", root, {x, kFordDepth - 0.02f, kFordZ}, width, 16);
}

}  // namespace

eng::GameObject* buildWater() {
    eng::GameObject* root = eng::GameObject::Create("Water");
    buildPond(root);
    buildFord(root);
    return root;
}

}  // namespace content::proving
