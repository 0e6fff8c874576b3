#pragma once
// The garage's one pointer: the first finger when one is down, else the left
// mouse button. Pixels with the origin bottom-left, as Input reports them.
#include "engine/core/Math.h"
#include "engine/input/Input.h"
#include "engine/ui/UiSystem.h"
#include "engine/core/Screen.h"

namespace garage {

struct PrimaryPointer {
    bool down = false;      // went down this frame
    bool held = false;      // is down (including the frame it went down)
    bool up = false;        // was let go this frame
    eng::Vec2 position{0, 0};
    eng::Vec2 delta{0, 0};  // movement since the last frame

    static PrimaryPointer now() {
        PrimaryPointer p;
        if (eng::Input::touchCount() > 0) {
            const eng::Touch t = eng::Input::GetTouch(0);
            p.position = t.position;
            p.delta = t.deltaPosition;
            p.down = t.phase == eng::TouchPhase::Began;
            p.up = t.phase == eng::TouchPhase::Ended || t.phase == eng::TouchPhase::Canceled;
            p.held = !p.up;
            return p;
        }
        p.position = eng::Input::mousePosition();
        p.delta = eng::Input::mouseDelta();
        p.down = eng::Input::GetMouseButtonDown(0);
        p.up = eng::Input::GetMouseButtonUp(0);
        p.held = eng::Input::GetMouseButton(0) || p.down;
        return p;
    }

    // Over a retained-UI element that takes pointers (a button, a slider, a panel).
    bool overUi() const {
        eng::UiSystem* ui = eng::UiSystem::current();
        return ui && ui->isPointerOverUi(position.x, float(eng::Screen::height()) - position.y);
    }
};

}  // namespace garage
