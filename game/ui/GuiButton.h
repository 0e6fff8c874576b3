#pragma once
// A push button on the control canvas that accepts at most one press per
// second of game time (the lights button: a double tap must not switch the
// siren on and straight off again). The first press is always accepted.
#include <limits>

#include "engine/input/Touch.h"
#include "engine/scene/Behaviour.h"
#include "engine/ui/retained/Image.h"
#include "engine/ui/retained/RectTransform.h"

class GuiButton : public eng::Behaviour {
public:
    static constexpr float kMinSecondsBetweenPresses = 1.f;
    // StartMe pulls the image this far left and shrinks it this much, so it
    // sits flush against the throttle pad.
    static constexpr float kStartShiftLeft = 60.f;
    static constexpr float kStartShrink = 15.f;

    eng::Ref<eng::ui::Image> myGui;
    int lastFingerId = -1;
    eng::Rect touchZone;
    int status = 0;
    bool isActive = true;
    eng::Ref<eng::ui::RectTransform> parent;
    // Scaled game time of the last accepted press; minus infinity: none yet.
    float lastTime = -std::numeric_limits<float>::infinity();

    void StartMe();
    void UpdateMe(const eng::Touch& touch);
    void setActive(bool b);
    void ResetButton();
};
