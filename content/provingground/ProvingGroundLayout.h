#pragma once
// Where things are on the proving ground, shared by its builder and the
// drive tests. Metres; +z north, +x east; ground level y = 0.
#include "engine/core/Math.h"

namespace content::proving {

inline constexpr const char* kSceneName = "ProvingGround";

// The terrain square and its splat map.
inline constexpr float kHalfSize = 200;
inline constexpr int kSplatCells = 256;
enum SurfaceLayer : int { Packed = 0, Grass = 1, Dirt = 2, kLayerCount = 3 };

// Road loop: two straights joined by half circles.
inline constexpr float kRoadWidth = 10;
inline constexpr float kStraightX = 60;      // the straights run along x = ±60
inline constexpr float kStraightHalf = 110;  // from z = -110 to z = +110
inline constexpr float kBendRadius = kStraightX;
// Start of the east straight, facing north: the acceleration run.
inline constexpr eng::Vec3 kStart{kStraightX, 0.3f, -105};

// The ramp in the infield, driven northwards.
inline constexpr float kRampX = 0;
inline constexpr float kRampStartZ = -40;
inline constexpr float kRampLength = 10;
inline constexpr float kRampHeight = 1.4f;
inline constexpr float kRampTop = 8;  // flat top before the drop

// The pond: a pit west of the loop, water up to ground level; a road tunnel
// crosses it west to east through the deep water.
inline constexpr float kPondMinX = -170, kPondMaxX = -110;
inline constexpr float kPondMinZ = 10, kPondMaxZ = 60;
inline constexpr float kPondDepth = 4;
inline constexpr float kTunnelZ = 35;
inline constexpr float kTunnelWidth = 7;
inline constexpr float kTunnelDeck = -2.6f;  // deck height in the middle
inline constexpr float kTunnelRampLength = 16;

// A shallow ford across the west straight, made of two overlapping pools.
inline constexpr float kFordZ = 0;
inline constexpr float kFordDepth = 0.3f;

// Walls along the outside of the west straight (the camera's obstruction probe).
inline constexpr float kWallX = -kStraightX - 12;

}  // namespace content::proving
