#include "content/scenes/FreeDriveStart.h"

#include <limits>

#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"
#include "game/core/Config.h"
#include "game/core/Utils.h"
#include "game/vehicle/PlayerMove.h"

namespace content {

namespace {
eng::Transform* nearestSpawnPoint(const eng::Vec3& from) {
    eng::GameObject* spawns = eng::GameObject::Find("SpawnPoints");
    if (!spawns) return nullptr;
    eng::Transform* best = nullptr;
    float bestDistance = std::numeric_limits<float>::max();
    for (eng::Transform* t : spawns->transform().children()) {
        const float d = Utils::DistanceFast(from, t->position());
        if (d < bestDistance) {
            bestDistance = d;
            best = t;
        }
    }
    return best;
}
}  // namespace

void FreeDriveStart::Start() {
    if (eng::GameObject* car = eng::GameObject::Find("Player")) {
        if (eng::Transform* spawn = nearestSpawnPoint(car->transform().position())) {
            car->transform().setPosition(spawn->position());
            car->transform().setRotation(spawn->rotation());
            if (auto* body = car->GetComponent<eng::Rigidbody>()) {
                body->setVelocity({0, 0, 0});
                body->setAngularVelocity({0, 0, 0});
            }
        }
        if (auto* move = car->GetComponent<PlayerMove>()) move->Reset(false);
    }
    Config::Step = Config::stepInGameButNotReady;
    Config::MissionStep = Config::mstepNone;
    Config::refreshObjectQualityTime = 999.f;  // the car moved: refresh culling at once
    if (eng::GameObject* controls = Config::AllControl.get()) controls->SetActive(true);
}

}  // namespace content
