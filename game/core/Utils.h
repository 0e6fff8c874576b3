#pragma once
// Small shared helpers: random picks, Manhattan distance, smoothing, the
// game's number and time formats, and the time-stamped debug log.
#include <string>

#include "engine/core/Math.h"

namespace eng {
class ParticleSystem;
}

// A start colour for particles: each particle takes a random mix of the two.
struct ParticleStartColor {
    eng::Color first;
    eng::Color second;
    void applyTo(eng::ParticleSystem& particles) const;
};

class Utils {
public:
    Utils() = delete;

    static int nbRandom(int max);  // 0 .. max-1
    static int nbRandomSens();     // -1 or +1
    static int nbRandomSens3();    // -1, +1 or 0
    static float QualityToV3(const eng::Vec3& v);
    static float Angle180(float angle);  // one wrap only
    static float SmoothFollow(float current, float target, float smoothIncrease);
    static eng::Vec3 SmoothVector(const eng::Vec3& current, const eng::Vec3& target, float InverseSpeed);
    static std::string NbToPos(int nb);
    static float DistanceFast(const eng::Vec3& v1, const eng::Vec3& v2);
    static std::string FormatSeconds(float elapsed);
    static std::string FormatSpaceNumber(long long number);
    static std::string FormatSpaceNumber(int number) { return FormatSpaceNumber(static_cast<long long>(number)); }
    static std::string FormatSpaceNumber(double number);
    static ParticleStartColor RandomFrom2Color(const eng::Color& c1, const eng::Color& c2) { return {c1, c2}; }
    static eng::Color DarkFromColor(const eng::Color& c1, float coef);
    static void Log(const std::string& msg);
};
