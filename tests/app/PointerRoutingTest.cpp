// The UI's pointers come from the input module's one decoder: the same
// fingers with the same ids as eng::Input, pixels from the top-left.
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "app/PointerRouting.h"
#include "engine/core/Screen.h"
#include "engine/input/Input.h"
#include "engine/input/InputInjector.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/PlatformEvent.h"
#include "engine/scene/Runtime.h"

using eng::InputEvent;
using eng::PlatformEvent;
using eng::PointerEvent;
using eng::PointerPhase;

namespace {

class AppPointerRouting : public ::testing::Test {
protected:
    AppPointerRouting() { eng::Screen::set(800, 480, 96); }

    // What the UI would receive for one platform event.
    std::vector<PointerEvent> route(const PlatformEvent& e) {
        std::vector<PointerEvent> out;
        for (const InputEvent& decoded : input.handleEvent(e))
            if (std::optional<PointerEvent> p = uiPointerFor(decoded, eng::Screen::height())) out.push_back(*p);
        return out;
    }
    static PlatformEvent finger(PlatformEvent::Kind kind, std::int64_t id, eng::Vec2 topLeft) {
        PlatformEvent e;
        e.kind = kind;
        e.device = 3;
        e.finger = id;
        e.position = topLeft;
        return e;
    }
    static PlatformEvent mouse(PlatformEvent::Kind kind, eng::Vec2 topLeft, int button = 0) {
        PlatformEvent e;
        e.kind = kind;
        e.button = button;
        e.position = topLeft;
        return e;
    }

    eng::Runtime rt;
    eng::InputSystem input;
};

}  // namespace

TEST_F(AppPointerRouting, FingersKeepTheIdsInputGivesThem) {
    using K = PlatformEvent::Kind;
    std::vector<PointerEvent> ui = route(finger(K::FingerDown, 987654321, {100, 30}));
    ASSERT_EQ(ui.size(), 1u);
    rt.runFrames(1, 0.02f);
    ASSERT_EQ(eng::Input::touchCount(), 1);
    EXPECT_EQ(ui[0].id, eng::Input::GetTouch(0).fingerId);
    EXPECT_EQ(ui[0].id, 0);
    EXPECT_EQ(ui[0].phase, PointerPhase::Began);
    EXPECT_FLOAT_EQ(ui[0].x, 100);
    EXPECT_FLOAT_EQ(ui[0].y, 30);  // still from the top, as the UI counts
    EXPECT_FLOAT_EQ(eng::Input::GetTouch(0).position.y, 450);

    ui = route(finger(K::FingerMove, 987654321, {110, 40}));
    ASSERT_EQ(ui.size(), 1u);
    EXPECT_EQ(ui[0].phase, PointerPhase::Moved);
    ui = route(finger(K::FingerUp, 987654321, {110, 40}));
    ASSERT_EQ(ui.size(), 1u);
    EXPECT_EQ(ui[0].phase, PointerPhase::Ended);
    EXPECT_EQ(ui[0].id, 0);
}

TEST_F(AppPointerRouting, TheLeftMouseButtonIsTheMousePointer) {
    using K = PlatformEvent::Kind;
    std::vector<PointerEvent> ui = route(mouse(K::MouseButtonDown, {12, 34}));
    ASSERT_EQ(ui.size(), 1u);
    EXPECT_EQ(ui[0].id, PointerEvent::kMouse);
    EXPECT_EQ(ui[0].phase, PointerPhase::Began);
    EXPECT_FLOAT_EQ(ui[0].x, 12);
    EXPECT_FLOAT_EQ(ui[0].y, 34);
    EXPECT_EQ(route(mouse(K::MouseMove, {20, 40})).at(0).phase, PointerPhase::Moved);
    EXPECT_TRUE(route(mouse(K::MouseButtonDown, {20, 40}, 1)).empty()) << "the right button is not a pointer";
    EXPECT_EQ(route(mouse(K::MouseButtonUp, {20, 40})).at(0).phase, PointerPhase::Ended);

    PlatformEvent fromTouch = mouse(K::MouseButtonDown, {20, 40});
    fromTouch.emulated = true;
    EXPECT_TRUE(route(fromTouch).empty()) << "the touch that made it reaches the UI itself";
}

TEST_F(AppPointerRouting, WithTouchModeTheMouseIsStillOnlyTheMouse) {
    using K = PlatformEvent::Kind;
    eng::Input::setMouseAsTouch(true);
    std::vector<PointerEvent> ui = route(mouse(K::MouseButtonDown, {50, 60}));
    ASSERT_EQ(ui.size(), 1u) << "the finger the mouse plays is for Input, not a second UI press";
    EXPECT_EQ(ui[0].id, PointerEvent::kMouse);
    rt.runFrames(1, 0.02f);
    EXPECT_EQ(eng::Input::touchCount(), 1);
    // A real finger meanwhile takes the next id, in Input and the UI alike.
    ui = route(finger(K::FingerDown, 5, {300, 200}));
    ASSERT_EQ(ui.size(), 1u);
    EXPECT_EQ(ui[0].id, 1);
}

TEST_F(AppPointerRouting, FocusLossCancelsTheUisFingers) {
    using K = PlatformEvent::Kind;
    route(finger(K::FingerDown, 77, {100, 100}));
    PlatformEvent lost;
    lost.kind = K::WindowFocusLost;
    std::vector<PointerEvent> ui = route(lost);
    ASSERT_EQ(ui.size(), 1u);
    EXPECT_EQ(ui[0].phase, PointerPhase::Cancelled);
    EXPECT_EQ(ui[0].id, 0);
    EXPECT_FLOAT_EQ(ui[0].y, 100);
}
