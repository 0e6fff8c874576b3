#include "game/vehicle/WaterTop.h"

#include "engine/scene/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "game/core/Config.h"
#include "game/vehicle/CarPhysics.h"
#include "game/vehicle/Ombre.h"

namespace {
constexpr int kPlayerCarLayer = 8;

template <class T>
T* onCarOf(eng::Collider& c) {
    if (eng::Rigidbody* rb = c.attachedRigidbody())
        if (T* t = rb->GetComponent<T>()) return t;
    return c.GetComponentInParent<T>();
}

void spray(eng::Collider& c, bool right, bool on) {
    if (Ombre* o = onCarOf<Ombre>(c)) o->UpdateSlipWater(right, on);
}
}  // namespace

void WaterTop::Awake() { myTunnel = GetComponentInChildren<WaterExcept>(true); }

void WaterTop::OnTriggerEnter(eng::Collider& other) {
    if (Config::Step != Config::stepInGame && Config::Step != Config::stepInGameButNotReady) return;
    if (tunnelOccupied() || other.layer() != kPlayerCarLayer) return;
    if (other.CompareTag("TopWater")) {
        if (CarPhysics* car = onCarOf<CarPhysics>(other)) car->FailedWater();
    } else if (other.CompareTag("SlipWaterL")) {
        if (nbColL == 0) spray(other, false, true);
        nbColL += 1;
    } else if (other.CompareTag("SlipWaterR")) {
        if (nbColR == 0) spray(other, true, true);
        nbColR += 1;
    }
}

void WaterTop::OnTriggerExit(eng::Collider& other) {
    // Exits count even while the tunnel is occupied: a wheel that leaves the
    // water inside the tunnel must not keep the spray running on dry land.
    if (other.layer() != kPlayerCarLayer) return;
    auto leave = [&](int& count, bool right) {
        if (count <= 0) {
            count = 0;  // its enter was hidden by the tunnel or the state
            return;
        }
        count -= 1;
        if (count == 0) spray(other, right, false);
    };
    if (other.CompareTag("SlipWaterL")) leave(nbColL, false);
    else if (other.CompareTag("SlipWaterR")) leave(nbColR, true);
}
