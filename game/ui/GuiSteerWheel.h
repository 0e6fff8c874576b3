#pragma once
// The steering wheel: turned by circling a finger around its centre, up to
// ±200°, and spinning back at 800° per second once let go. Its zone and
// centre are in screen pixels; it is drawn in immediate mode so it can rotate.
#include <memory>

#include "engine/input/Touch.h"
#include "engine/render/Texture.h"
#include "engine/scene/Behaviour.h"
#include "engine/ui/retained/Image.h"

class GuiSteerWheel : public eng::Behaviour {
public:
    float maximumAngle = 200.f;
    float wheelFreeSpeed = 800.f;
    std::shared_ptr<const eng::Texture> wheelTexture;
    float wheelAngle = 0;  // degrees, positive clockwise
    eng::Rect wheelPosition;  // immediate-mode rectangle, origin top-left
    float wheelTempAngle = 0;
    eng::Ref<eng::ui::Image> myGui;
    int lastFingerId = -1;
    eng::Vec2 guiCenter{0, 0};    // screen pixels, origin bottom-left
    eng::Vec2 wheelCenter{0, 0};  // the same point, origin top-left
    float position = 0;           // -1..1
    eng::Rect touchZone;          // screen pixels, origin bottom-left
    int status = 0;
    bool isActive = false;
    float touchZoneHDiv2 = 0;
    float touchZoneWDiv2 = 0;
    eng::Color colorAlpha{1, 1, 1, 1};

    void Awake() override;
    void StartMe();
    void UpdateMe(const eng::Touch& touch);
    void setActive(bool b);
    // Forgets the finger and zeroes the value; the drawn wheel spins back by itself.
    void ResetPad();

    void Update() override;
    void OnGUI() override;

private:
    void turnTo(eng::Vec2 touchPoint);
};
