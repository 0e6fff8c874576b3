#include "game/vehicle/PlayerMove.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/GameObject.h"
#include "game/core/Config.h"
#include "game/core/MainCamera.h"
#include "game/core/Utils.h"
#include "game/ui/CameraMove.h"
#include "game/ui/ControlSettings.h"
#include "game/ui/ManageGUI.h"
#include "game/core/Partner.h"
#include "game/missions/dialogs/ManageDialog.h"
#include "game/ui/MapGui.h"
#include "game/vehicle/CarPhysics.h"
#include "packages/vehicle/CarController.h"
#include "game/vehicle/GyroManage.h"

namespace {
float signOf(float v) { return v >= 0.f ? 1.f : -1.f; }
constexpr float kReleasedBelow = 1e-5f;
}  // namespace

bool PlayerMove::IsThrottleReleased(float force) { return std::abs(force) < kReleasedBelow; }

bool PlayerMove::controlsLive() {
    return Config::Step == Config::stepInGame || Config::Step == Config::stepInGameButNotReady;
}

void PlayerMove::findPartners() {
    eng::GameObject* camera = findMainCamera();
    myCameraMove = camera ? camera->GetComponent<CameraMove>() : nullptr;
    myGui = partner::Find<ManageGUI>("GuiControl", "PlayerMove");
    myMap = partner::Find<MapGui>("MapButton", "PlayerMove");
    myCar = GetComponent<CarPhysics>();
    myGyrophare = GetComponent<GyroManage>();
    myDialogs = partner::Find<ManageDialog>("GuiManager", "PlayerMove");
    if (auto* settings = camera ? camera->GetComponent<ControlSettings>() : nullptr) {
        TURN_CURVE_WHEEL = settings->TURN_CURVE_WHEEL;
        TURN_CURVE_TILT = settings->TURN_CURVE_TILT;
    }
}

void PlayerMove::StartMe() {
    findPartners();
    isBreaking = true;
    if (myCar) myCar->InputBreak(1);
    lightsButton(true);
}

void PlayerMove::lightsButton(bool lightsOn) {
    // Break1 shows "on, or car held", Break0 "off, or free".
    if (myGui) myGui->RefreshBreakTexture(!lightsOn);
}

void PlayerMove::Forward(float force) {
    if (!myCar) return;
    if (Config::Step == Config::stepInGame) {
        if (IsThrottleReleased(force)) {
            myCar->InputMotor(0);
            myCar->AddInertie(true);
        } else {
            myCar->InputMotor(signOf(force));
            myCar->AddInertie(false);
        }
    } else if (Config::Step == Config::stepInGameButNotReady && !IsThrottleReleased(force)) {
        // The first throttle only lets the car go; the motor pulls from the next call.
        Config::Step = Config::stepInGame;
        isBreaking = false;
        myCar->InputBreak(0);
        lightsButton(false);
    }
}

void PlayerMove::Turn(float force) {
    if (Config::Step != Config::stepInGame || !myCar) return;
    float steer;
    switch (Config::PadMode) {
        case 1: steer = force * kButtonSteerScale; break;
        case 2: steer = TURN_CURVE_WHEEL.Evaluate(std::abs(force)) * signOf(force); break;
        default: steer = TURN_CURVE_TILT.Evaluate(std::abs(force)) * signOf(force); break;
    }
    myCar->InputSteer(steer);
}

float PlayerMove::HeldSteerShare() const {
    const CarPhysics* car = myCar.get();
    const vehicle::CarController* wheels = car ? car->vehicleController.get() : nullptr;
    if (!wheels) return 1.f;
    const float v = std::abs(car->Speed);
    if (v < 1.f) return 1.f;
    // The wheel angle full steering gives at this speed, and the one the cornering allows.
    const float fade = std::clamp(v / std::max(wheels->steerFadeSpeed, 0.1f), 0.f, 1.f);
    const float full = kButtonSteerScale * (wheels->maxSteerAngle + (wheels->highSpeedSteerAngle - wheels->maxSteerAngle) * fade);
    const float allowed = std::atan(kWheelbase * kHeldCornering / (v * v)) * eng::kRad2Deg;
    return full > 0.f ? std::clamp(allowed / full, 0.f, 1.f) : 1.f;
}

void PlayerMove::Breaks() {
    if (!controlsLive() || !myGyrophare) return;
    lightsButton(myGyrophare->SetGyro());
}

void PlayerMove::ShowMap(bool b) {
    MapGui* map = myMap.get();
    if (!map) return;
    if (controlsLive() && b) map->wholemapShow();
    else map->wholemapHide();
}

void PlayerMove::ResetView(bool b) {
    if (controlsLive() && myCameraMove) myCameraMove->isRetourAngleNormal = b;
}

void PlayerMove::RotateView(float x, float y) {
    // The celebration takes drags for itself.
    if (const ManageDialog* dialogs = myDialogs.get(); dialogs && dialogs->activeAchievement) return;
    if (controlsLive() && myCameraMove) myCameraMove->setRotate({x, y, 0});
}

void PlayerMove::Reset(bool turn) {
    // The mission flow may place the car before the player root's first frame.
    if (!myCar) findPartners();
    if (myCar) {
        myCar->InputMotor(0);
        myCar->InputSteer(turn ? float(Utils::nbRandomSens()) * kResetSteer : 0.f);
        myCar->InputBreak(1);
    }
    if (myGyrophare) myGyrophare->SetForceGyro(false);
    if (myGui) myGui->RefreshBreakTexture(true);
}
