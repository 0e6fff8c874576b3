#pragma once
// The throttle pad: a finger in the upper 65 % drives forward (+1), in the
// lower 35 % backward (-1). Tracks one finger; a new finger that begins inside
// takes it over, and a finger sliding out keeps control.
#include "engine/scene/Behaviour.h"
#include "engine/input/Touch.h"
#include "engine/ui/retained/Image.h"
#include "engine/ui/retained/RectTransform.h"

class GuiPadVertical : public eng::Behaviour {
public:
    eng::Ref<eng::ui::Image> myGui;
    int lastFingerId = -1;
    eng::Vec2 position{0, 0};
    eng::Vec2 targetPosition{0, 0};
    eng::Rect touchZone;
    int status = 0;
    bool isActive = false;
    float touchZoneHDiv2 = 0;
    float touchZoneWDiv2 = 0;
    float PositionY0 = 0;
    eng::Ref<eng::ui::RectTransform> parent;

    void StartMe();
    void UpdateMe(const eng::Touch& touch);
    void setActive(bool b);
    void ResetPad();
};
