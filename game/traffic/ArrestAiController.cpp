#include "game/traffic/ArrestAiController.h"

#include "game/traffic/TSSimpleCar.h"

void ArrestAiController::Awake() {
    currentMaxSpeed = originalMaxSpeed;
    rigid = GetComponent<eng::Rigidbody>();
    carController = GetComponent<TSSimpleCar>();
    if (TSSimpleCar* car = carController.get(); car && !car->FrontWheels.empty() && car->FrontWheels.front())
        Wheel0 = car->FrontWheels.front()->gameObject();
    myPlayer = eng::GameObject::Find("Player");
    myCheckpointsContainer = eng::GameObject::Find("ArrestAllContainers");
}

void ArrestAiController::InitCheckPoint() {
    // The networks' lookup belongs to the driving itself; until that exists
    // the chase starts without a checkpoint.
    currentCheckpoint.reset();
}

void ArrestAiController::SetSpeedCoef(float c) {
    arrestSpeedCoef = c;
    isWaitingPlayer = -1;
    currentMaxSpeed = originalMaxSpeed * (1 + c);
}

void ArrestAiController::SetCurrentMaxSpeed(float s) { currentMaxSpeed = s * (1 + arrestSpeedCoef); }
