#pragma once
// A button on a plain screen rectangle (pixels, origin bottom-left), with no
// image of its own: the map button over the minimap's corner.
#include "engine/input/Touch.h"
#include "engine/scene/Behaviour.h"
#include "engine/ui/Rect.h"

class GuiButtonRect : public eng::Behaviour {
public:
    eng::Rect myRect;
    int lastFingerId = -1;
    eng::Rect touchZone;
    int status = 0;
    bool isActive = true;

    void StartMe();
    void UpdateMe(const eng::Touch& touch);
    void setActive(bool b);
    void ResetButton();
};
