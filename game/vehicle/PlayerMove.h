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

    // The share of full steering a held key or stick may ask for now: all of
    // it at walking pace; at speed, what keeps the car within about 0.7 g of
    // cornering, so a held arrow makes a wide steady turn instead of a spin.
    // (The touch pads keep their own rules.)
    float HeldSteerShare() const;
    static constexpr float kHeldCornering = 7.f;  // m/s²
    static constexpr float kWheelbase = 2.7f;      // m, the cars' own are 2.5 to 3

private:
    static bool controlsLive();  // Step 1 or 5
    void findPartners();
    void lightsButton(bool lightsOn);
};
