#pragma once
// The keyboard-and-mouse input source of desktop builds: the logical axes
// drive and steer, "Brake" toggles lights and siren, a left click opens and
// closes the map, and a left drag that starts on the camera pad turns the view.
#include "engine/scene/Behaviour.h"
#include "engine/ui/retained/RectTransform.h"

class GuiPad;
class GuiButtonRect;
class PlayerMove;

class InputClavier : public eng::Behaviour {
public:
    float previousX = 0;
    float previousY = 0;
    bool leftClick = false;
    float TOUCH_SCALE_FACTOR = 0.2f;
    eng::Ref<GuiPad> padCenterPad;
    eng::Ref<eng::ui::RectTransform> padParent;
    eng::Ref<GuiButtonRect> buttonMap;
    bool goingMap = false;

    void StartMe();
    void UpdateMe(PlayerMove& playerMove);

private:
    void mouse(PlayerMove& playerMove);
};
