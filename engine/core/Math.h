#pragma once
// Maths types of the engine, on GLM. World space: y up, +z forward, +x right;
// a yaw of 0 degrees looks along +z and 90 along +x. Euler angles are in
// degrees and compose as roll (z), then pitch (x), then yaw (y).
#define GLM_FORCE_XYZW_ONLY
#define GLM_ENABLE_EXPERIMENTAL
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace eng {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

struct Color {
    float r = 0, g = 0, b = 0, a = 1;
    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1.f) : r(r_), g(g_), b(b_), a(a_) {}
    static constexpr Color white() { return {1, 1, 1, 1}; }
    static constexpr Color black() { return {0, 0, 0, 1}; }
    static constexpr Color red() { return {1, 0, 0, 1}; }
    static constexpr Color clear() { return {0, 0, 0, 0}; }
    bool operator==(const Color&) const = default;
};

inline constexpr float kDeg2Rad = 0.017453292f;
inline constexpr float kRad2Deg = 57.29578f;

namespace vec {
inline constexpr Vec3 up{0, 1, 0};
inline constexpr Vec3 forward{0, 0, 1};
inline constexpr Vec3 right{1, 0, 0};
inline constexpr Vec3 zero{0, 0, 0};
inline constexpr Vec3 one{1, 1, 1};
}  // namespace vec

Quat quatIdentity();
Quat eulerToQuat(const Vec3& degrees);
Vec3 quatToEuler(const Quat& q);  // each angle in [0, 360)
Quat angleAxis(float degrees, const Vec3& axis);
Quat lookRotation(const Vec3& forward, const Vec3& up = vec::up);
float clamp01(float v);
float lerp(float a, float b, float t);  // t clamped to 0..1
Color lerpColor(const Color& a, const Color& b, float t);
float moveTowards(float current, float target, float maxDelta);
float repeat(float t, float length);  // floor-based wrap into [0, length)
float deltaAngle(float current, float target);  // shortest difference, -180..180
float lerpAngle(float a, float b, float t);

}  // namespace eng
