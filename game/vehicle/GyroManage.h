#pragma once
// The single switch for the light bars and the siren of the player's car.
// With driving controls in the scene it also swaps the lights button picture.
#include "engine/scene/Behaviour.h"
#include "engine/scene/Object.h"
#include "game/vehicle/Gyrophare.h"
#include "game/vehicle/Siren.h"

class ManageGUI;

class GyroManage : public eng::Behaviour {
public:
    eng::Ref<Gyrophare> gyro1;
    eng::Ref<Gyrophare> gyro2;
    eng::Ref<Siren> audioSiren;
    eng::Ref<ManageGUI> myGui;  // of "GuiControl", when the scene has one
    bool isActive = false;           // in the asset: the state of the first frame

    // Both on or both off; repeating "on" restarts the siren with a new pick.
    void SetForceGyro(bool onoff);
    // Toggles and returns the new state; the button picture is the caller's.
    bool SetGyro();

    void Awake() override;
    void Start() override;

private:
    void apply(bool onoff);
    void refreshButton(bool onoff);
};
