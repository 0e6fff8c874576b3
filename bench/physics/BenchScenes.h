#pragma once
// Scene pieces shared by our world and the bare Bullet baseline, so both
// step exactly the same ground, cars and boxes.
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"

namespace bench {

struct GroundMesh {
    std::vector<eng::Vec3> vertices;
    std::vector<std::uint32_t> indices;
};

// A gently rolling square of cells x cells quads (2 triangles each), side metres wide.
GroundMesh makeGround(int cells, float side);
// Where car i of n starts, spread over the ground.
eng::Vec3 carStart(int i, int n);
// Where box i of n starts: a grid well away from the cars.
eng::Vec3 boxStart(int i, int n);
// Where static block i of n stands (city-like scenery: kerbs, walls, buildings).
eng::Vec3 blockAt(int i, int n);

// The car both worlds use.
inline constexpr float kCarMass = 1500;
inline constexpr eng::Vec3 kChassisHalf{0.85f, 0.25f, 2.1f};
inline constexpr float kWheelRadius = 0.35f;
inline constexpr float kSuspension = 0.25f;
inline constexpr float kWheelX = 0.8f, kWheelFrontZ = 1.35f, kWheelRearZ = -1.3f, kWheelY = -0.1f;
inline constexpr float kDriveTorque = 400;  // N·m per driven wheel
inline constexpr float kSteerDegrees = 10;

}  // namespace bench
