#include "game/ui/Beacon.h"

#include "engine/core/Time.h"

void Beacon::Start() {
    allRing.clear();
    for (BeaconRing* r : gameObject()->GetComponentsInChildren<BeaconRing>(true)) allRing.emplace_back(r);
}

void Beacon::Update() {
    // With no height range to fall through, the rings stay where they are.
    const float range = maxY - minY;
    if (range <= 0.f) return;
    const float fall = Speed * eng::Time::deltaTime();
    for (auto& ref : allRing) {
        BeaconRing* ring = ref.get();
        if (!ring) continue;
        pos = ring->transform().position();
        pos.y -= fall;
        // A long frame may carry a ring through the range several times over.
        if (pos.y < minY) pos.y = minY + eng::repeat(pos.y - minY, range);
        ring->transform().setPosition(pos);
    }
}
