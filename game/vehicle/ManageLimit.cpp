#include "game/vehicle/ManageLimit.h"

#include "engine/scene/GameObject.h"

#include <cmath>

#include "game/core/Config.h"

void ManageLimit::Start() {
    player = eng::GameObject::Find("Player");
    isActive = true;
}

void ManageLimit::Update() {
    if (!Config::refreshObjectQuality) return;
    if (!player) player = eng::GameObject::Find("Player");  // a car created after the boundary
    eng::GameObject* car = player.get();
    eng::GameObject* shown = thisGameobject.get();
    if (!car || !shown) return;
    const eng::Vec3 p = car->transform().position();
    const bool outside = std::abs(p.x) > kLimit || std::abs(p.z) > kLimit;
    if (outside != isActive) {
        shown->SetActive(outside);
        isActive = outside;
    }
}
