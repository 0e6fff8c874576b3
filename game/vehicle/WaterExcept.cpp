#include "game/vehicle/WaterExcept.h"

#include "engine/scene/GameObject.h"
#include "engine/physics/Collider.h"

namespace {
constexpr int kPlayerCarLayer = 8;
}

void WaterExcept::OnTriggerEnter(eng::Collider& other) {
    if (other.layer() != kPlayerCarLayer) return;
    exceptWater = true;
    ++nbCol;
}

void WaterExcept::OnTriggerExit(eng::Collider& other) {
    if (other.layer() != kPlayerCarLayer) return;
    // Clears at zero or below, so an exit without its enter cannot leave the
    // car protected from drowning for good.
    nbCol -= 1;
    if (nbCol <= 0) {
        nbCol = 0;
        exceptWater = false;
    }
}
