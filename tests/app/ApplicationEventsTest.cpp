// Window and life-cycle events reach the behaviours as pause and focus callbacks.
#include <gtest/gtest.h>

#include <vector>

#include "app/ApplicationEvents.h"
#include "engine/platform/PlatformEvent.h"
#include "engine/scene/Runtime.h"

namespace {
struct Listener : eng::Behaviour {
    std::vector<int> pauses, focus;
    void OnApplicationPause(bool p) override { pauses.push_back(p); }
    void OnApplicationFocus(bool f) override { focus.push_back(f); }
};

eng::PlatformEvent event(eng::PlatformEvent::Kind kind) {
    eng::PlatformEvent e;
    e.kind = kind;
    return e;
}
}  // namespace

TEST(ApplicationEvents, MinimiseAndBackgroundPauseOnceAndResume) {
    using K = eng::PlatformEvent::Kind;
    eng::Runtime rt;
    auto* l = eng::GameObject::Create("l")->AddComponent<Listener>();
    rt.step(0.02f);
    ApplicationEvents events(rt);
    for (K k : {K::WindowFocusLost, K::WindowMinimised, K::AppBackground, K::AppForeground, K::WindowRestored,
                K::WindowFocusGained, K::WindowResized, K::MouseMove})
        events.handle(event(k));
    EXPECT_EQ(l->pauses, (std::vector<int>{1, 0}));  // one pause, one resume
    EXPECT_EQ(l->focus, (std::vector<int>{0, 1}));
    EXPECT_FALSE(events.paused());
}
