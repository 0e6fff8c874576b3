#include "game/vehicle/Gyrophare.h"

#include "engine/scene/GameObject.h"

#include <cmath>

#include "engine/core/Time.h"

namespace {
constexpr float kPulseRate = 15;  // radians per second: one pulse every 0.42 s
constexpr float kHalfPi = 1.5707964f;
constexpr float kPi = 3.1415927f;

void setBright(const eng::Ref<eng::LensFlare>& f, float b) {
    if (eng::LensFlare* flare = f.get()) flare->brightness = b;
}
void setOn(const eng::Ref<eng::LensFlare>& f, bool on) {
    if (eng::LensFlare* flare = f.get()) flare->setEnabled(on);
}
}  // namespace

void Gyrophare::Awake() { time = 0; }

void Gyrophare::SetActive(bool yes) {
    isActive = yes;
    setEnabled(yes);
    for (auto* f : {&blue, &red, &white, &blue2, &red2, &white2}) setOn(*f, yes);
    if (yes) ApplyBrightness();
}

void Gyrophare::ApplyBrightness() {
    const float b = MaxBright / 2;
    const float r = b + b * std::sin(time);
    const float w = b + b * std::sin(time + kHalfPi);
    const float bl = b + b * std::sin(time + kPi);
    setBright(red, r);
    setBright(red2, r);
    setBright(white, w);
    setBright(white2, w);
    setBright(blue, bl);
    setBright(blue2, bl);
}

void Gyrophare::Update() {
    // Wrapped so a long session keeps sin() precise.
    time = std::fmod(time + eng::Time::deltaTime() * kPulseRate, 2 * kPi);
    ApplyBrightness();
}
