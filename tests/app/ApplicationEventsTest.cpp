// Window and life-cycle events reach the behaviours as pause and focus callbacks.
#include <SDL.h>
#include <gtest/gtest.h>

#include <vector>

#include "app/ApplicationEvents.h"
#include "engine/scene/Runtime.h"

namespace {
struct Listener : eng::Behaviour {
    std::vector<int> pauses, focus;
    void OnApplicationPause(bool p) override { pauses.push_back(p); }
    void OnApplicationFocus(bool f) override { focus.push_back(f); }
};

SDL_Event windowEvent(Uint8 what) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    return e;
}
SDL_Event appEvent(Uint32 type) {
    SDL_Event e{};
    e.type = type;
    return e;
}
}  // namespace

TEST(ApplicationEvents, MinimiseAndBackgroundPauseOnceAndResume) {
    eng::Runtime rt;
    auto* l = eng::GameObject::Create("l")->AddComponent<Listener>();
    rt.step(0.02f);
    ApplicationEvents events(rt);
    for (const SDL_Event& e : {windowEvent(SDL_WINDOWEVENT_FOCUS_LOST), windowEvent(SDL_WINDOWEVENT_MINIMIZED),
                               appEvent(SDL_APP_WILLENTERBACKGROUND), appEvent(SDL_APP_DIDENTERFOREGROUND),
                               windowEvent(SDL_WINDOWEVENT_RESTORED), windowEvent(SDL_WINDOWEVENT_FOCUS_GAINED)})
        events.handle(e);
    EXPECT_EQ(l->pauses, (std::vector<int>{1, 0}));  // one pause, one resume
    EXPECT_EQ(l->focus, (std::vector<int>{0, 1}));
    EXPECT_FALSE(events.paused());
}
