#pragma once
// Turning display models: one the player spins with a drag, a slow turntable
// that can be handed any of three cars, and a rotor animation.
#include "engine/core/Math.h"
#include "engine/scene/GameObject.h"

// Turns about its vertical axis with the finger's horizontal drag; idles at 15° a second.
class RotateObjectAround : public eng::Behaviour {
public:
    float SensitivityX = 2;
    eng::Ref<eng::GameObject> RotateObject;
    bool ButtonDown = false;

    void Update() override;
    void RotateSlider(float RotateSpeed) { SensitivityX = RotateSpeed; }
};

// Turns `thisTransform` at rotationSpeedInit degrees a second about y.
class RotateYMenu : public eng::Behaviour {
public:
    float rotationSpeedInit = 30;
    eng::Ref<eng::GameObject> Car1, Car2, Car3;
    eng::Ref<eng::GameObject> thisTransform;  // empty: this object
    eng::Vec3 rotation{0};

    void Start() override { rotation = {0, rotationSpeedInit, 0}; }
    void Update() override;
    void SetCarActive(int i);
};

// Spins two (or three) rotors of a display model.
class RotateHeliMenu : public eng::Behaviour {
public:
    float RotarSpeed1 = 200, RotarSpeed2 = 300;
    float CoefPale1 = 1, CoefPale2 = 1;
    float rotateDegree1 = 0, rotateDegree2 = 0, rotateDegree3 = 0;
    eng::Vec3 OriginalRotate1{0}, OriginalRotate2{0}, OriginalRotate3{0};
    eng::Ref<eng::GameObject> transform1, transform2, transform3;

    void Start() override;
    void Update() override;
};
