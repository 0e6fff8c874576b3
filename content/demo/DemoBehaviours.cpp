#include "content/demo/DemoBehaviours.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/render/LensFlare.h"
#include "engine/scene/GameObject.h"

namespace eng::demo {

void FlarePulse::Update() {
    auto* flare = GetComponent<LensFlare>();
    if (!flare || periodSeconds <= 0.f) return;
    float phase = 0.5f + 0.5f * std::sin(Time::time() * 6.2831853f / periodSeconds);
    flare->brightness = minBrightness + (maxBrightness - minBrightness) * phase;
}

void Spinner::Update() { transform().Rotate(Vec3(0, degreesPerSecond * Time::deltaTime(), 0)); }

}  // namespace eng::demo
