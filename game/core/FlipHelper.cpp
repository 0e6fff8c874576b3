#include "game/core/FlipHelper.h"

#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "game/core/Config.h"

void FlipHelper::Update() {
    if (Config::Step != Config::stepInGame) return;
    eng::Transform& t = transform();
    const float now = eng::Time::time();
    if (t.up().y > 0.f) {
        lastUprightTime_ = now;
    } else if (now - lastUprightTime_ > MaxFlippedTime) {
        t.setPosition(t.position() + eng::vec::up * 2.f);
        t.setEulerAngles({0.f, t.eulerAngles().y, 0.f});
        lastUprightTime_ = now;
    }
}
