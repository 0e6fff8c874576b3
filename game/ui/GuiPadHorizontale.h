#pragma once
// The two-way steering pad: holding the right half ramps the value toward +1
// and the left half toward -1 at 2.2 per second; switching sides drops to 0
// first. Released, the value falls back to 0 at 8 per second.
#include "engine/input/Touch.h"
#include "engine/scene/Behaviour.h"
#include "engine/ui/retained/Image.h"
#include "engine/ui/retained/RectTransform.h"

class GuiPadHorizontale : public eng::Behaviour {
public:
    static constexpr float kRampPerSecond = 2.2f;
    static constexpr float kReleasePerSecond = 8.f;

    eng::Ref<eng::ui::Image> myGui;
    int lastFingerId = -1;
    eng::Vec2 guiCenter{0, 0};
    eng::Vec2 position{0, 0};
    eng::Vec2 targetPosition{0, 0};
    eng::Rect touchZone;
    int status = 0;
    bool isActive = false;
    float touchZoneHDiv2 = 0;
    float touchZoneWDiv2 = 0;
    eng::Ref<eng::ui::RectTransform> parent;

    void StartMe();
    void UpdateMe(const eng::Touch& touch);
    void setActive(bool b);
    // Forgets the finger and the target; the value itself decays in Update.
    void ResetPad();

    void Update() override;
};
