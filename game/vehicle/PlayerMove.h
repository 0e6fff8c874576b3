#pragma once
// The one place where control intent becomes car input. Every input source
// calls the same few operations; each checks Config::Step itself, so input
// outside driving is silently ignored. The mission flow calls Reset to stop
// the car whenever it places or freezes it.
#include "engine/scene/Behaviour.h"
#include "game/ui/ResponseCurve.h"

class CameraMove;
class ManageGUI;
class CarPhysics;
class GyroManage;
class ManageDialog;
class MapGui;

class PlayerMove : public eng::Behaviour {
public:
    static constexpr float kButtonSteerScale = 0.7f;
    static constexpr float kResetSteer = 0.05f;

    eng::Ref<CameraMove> myCameraMove;
    eng::Ref<ManageGUI> myGui;
    eng::Ref<MapGui> myMap;
    eng::Ref<CarPhysics> myCar;
    ResponseCurve TURN_CURVE_WHEEL = ResponseCurve::Linear();
    ResponseCurve TURN_CURVE_TILT = ResponseCurve::Linear();
    bool isBreaking = false;
    eng::Ref<GyroManage> myGyrophare;
    eng::Ref<ManageDialog> myDialogs;

    void StartMe();
    void Forward(float force);
    void Turn(float force);
    void Breaks();
    void ShowMap(bool b);
    void ResetView(bool b);
    void RotateView(float x, float y);
    void Action() {}
    void Reset(bool turn);

    // The throttle counts as released only this close to 0: any real input
    // drives the motor at full strength.
    static bool IsThrottleReleased(float force);

private:
    static bool controlsLive();  // Step 1 or 5
    void findPartners();
    void lightsButton(bool lightsOn);
};
