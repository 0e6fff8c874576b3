#pragma once
// The touch input source: hands every touch of the frame to the control
// widgets, then turns their states into the player's driving operations.
#include "engine/scene/Behaviour.h"

class GuiPadVertical;
class GuiPadHorizontale;
class GuiSteerWheel;
class GuiButtonRect;
class GuiPad;
class GuiButton;
class InputGyro;
class PlayerMove;

class InputTactil : public eng::Behaviour {
public:
    static constexpr float kDegreesPerUnit = 0.2f;

    eng::Ref<GuiPadVertical> padLeftPad;
    eng::Ref<GuiPadHorizontale> padRightPad;
    eng::Ref<GuiSteerWheel> padSteerPad;
    eng::Ref<GuiButtonRect> buttonMap;
    eng::Ref<GuiPad> padCenterPad;
    eng::Ref<GuiButton> buttonBreak;
    float previousX = 0;
    float previousY = 0;
    float TOUCH_SCALE_FACTOR = kDegreesPerUnit;
    eng::Ref<InputGyro> inGyro;
    bool MapActive = false;

    void StartMe();
    void UpdateMe(PlayerMove& playerMove);

private:
    void feedTouches(PlayerMove& playerMove);
    void steer(PlayerMove& playerMove);
    void camera(PlayerMove& playerMove);
};
