#pragma once
// A drag area: reports where its finger is, in the parent's coordinates, or
// normalised to -1..1 about its centre. The camera pad uses the raw form.
#include "engine/input/Touch.h"
#include "engine/scene/Behaviour.h"
#include "engine/ui/retained/Image.h"
#include "engine/ui/retained/RectTransform.h"

class GuiPad : public eng::Behaviour {
public:
    eng::Ref<eng::ui::Image> myGui;
    int lastFingerId = -1;
    eng::Vec2 guiCenter{0, 0};
    eng::Vec2 position{0, 0};
    eng::Rect touchZone;
    int status = 0;
    bool Normalize = false;
    bool isActive = false;
    float touchZoneHDiv2 = 0;
    float touchZoneWDiv2 = 0;
    eng::Ref<eng::ui::RectTransform> parent;

    void StartMe();
    void UpdateMe(const eng::Touch& touch);
    void setActive(bool b);
    void ResetPad();
};
