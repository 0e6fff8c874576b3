#include "game/core/Utils.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/render/ParticleSystem.h"
#include "game/core/Config.h"

int Utils::nbRandom(int max) { return eng::Random::global().range(0, max); }
int Utils::nbRandomSens() { return nbRandom(2) == 0 ? -1 : 1; }
int Utils::nbRandomSens3() {
    switch (nbRandom(3)) {
        case 0: return -1;
        case 1: return 1;
        default: return 0;
    }
}

float Utils::QualityToV3(const eng::Vec3& v) {
    if (Config::Quality == -1) return v.x;
    if (Config::Quality == 0) return v.y;
    return v.z;
}

float Utils::Angle180(float angle) {
    if (angle > 180.f) return angle - 360.f;
    if (angle < -180.f) return angle + 360.f;
    return angle;
}

float Utils::SmoothFollow(float current, float target, float step) {
    auto sign = [](float v) { return v >= 0.f ? 1 : -1; };
    // Crossing zero jumps to just across it first, so a pad never skips neutral.
    if (sign(current) != sign(target)) return current >= 0.f ? -0.0001f : 0.f;
    if (current < target) return std::min(current + step, target);
    if (current > target) return std::max(current - step, target);
    return current;
}

eng::Vec3 Utils::SmoothVector(const eng::Vec3& c, const eng::Vec3& t, float inverseSpeed) {
    auto step = [inverseSpeed](float from, float to) {
        return std::abs(to - from) >= 0.001f ? (to - from) / inverseSpeed : 0.f;
    };
    return {c.x + step(c.x, t.x), c.y, c.z + step(c.z, t.z)};
}

std::string Utils::NbToPos(int nb) {
    switch (nb) {
        case 0: return "0";
        case 1: return "1st";
        case 2: return "2nd";
        case 3: return "3rd";
        default: return std::to_string(nb) + "th";
    }
}

float Utils::DistanceFast(const eng::Vec3& v1, const eng::Vec3& v2) {
    return std::abs(v2.x - v1.x) + std::abs(v2.z - v1.z);
}

namespace {
// "00" custom format: at least two digits, the sign in front of them.
std::string twoDigits(int n) {
    char buf[16];
    if (n < 0)
        std::snprintf(buf, sizeof buf, "-%02d", -n);
    else
        std::snprintf(buf, sizeof buf, "%02d", n);
    return buf;
}
}  // namespace

std::string Utils::FormatSeconds(float elapsed) {
    int t = static_cast<int>(elapsed * 100.f);
    int minutes = t / 6000;
    int seconds = (t % 6000) / 100;
    return twoDigits(minutes) + ":" + twoDigits(seconds);
}

std::string Utils::FormatSpaceNumber(long long number) {
    bool negative = number < 0;
    unsigned long long magnitude = negative ? 0ull - static_cast<unsigned long long>(number) : static_cast<unsigned long long>(number);
    std::string digits = std::to_string(magnitude);
    std::string out;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0) out += ' ';
        out += digits[i];
    }
    return negative ? "-" + out : out;
}

std::string Utils::FormatSpaceNumber(double number) {
    // Halves round away from zero, as the number format does.
    return FormatSpaceNumber(static_cast<long long>(std::round(number)));
}

eng::Color Utils::DarkFromColor(const eng::Color& c, float coef) {
    return {eng::clamp01(c.r * coef), eng::clamp01(c.g * coef), eng::clamp01(c.b * coef), 1.f};
}

void Utils::Log(const std::string& msg) {
    char t[32];
    std::snprintf(t, sizeof t, "%g", double(eng::Time::time()));
    eng::logLine(std::string(t) + " : " + msg);
}

void ParticleStartColor::applyTo(eng::ParticleSystem& particles) const {
    particles.startColor = first;
    particles.startColor2 = second;
    particles.randomColor = true;
}
