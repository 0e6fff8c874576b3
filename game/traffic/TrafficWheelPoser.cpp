#include "game/traffic/TrafficWheelPoser.h"

void TrafficWheelPoser::LateUpdate() {
    for (const Pair& p : wheels) {
        eng::WheelCollider* w = p.wheel.get();
        eng::GameObject* m = p.model.get();
        if (!w || !m) continue;
        eng::Vec3 at;
        eng::Quat rotation;
        w->GetWorldPose(at, rotation);
        m->transform().setPosition(at);
        m->transform().setRotation(rotation);
    }
}
