// Opens the demo scene on its own: `render_demo [--offscreen|--headless]
// [--screen WxH] [--frames N] [--screenshot FILE] [--fixed-dt S]`.
#include <SDL.h>

#include "content/demo/DemoScene.h"
#include "engine/audio/AudioSystem.h"
#include "engine/platform/MainLoop.h"
#include "engine/platform/Platform.h"
#include "engine/scene/Runtime.h"
#include "engine/ui/UiSystem.h"

namespace {

// The left mouse button as the UI's pointer (the game's app routes touches too).
void routeMouse(const SDL_Event& e, eng::UiSystem& ui) {
    using eng::PointerPhase;
    if (e.type == SDL_MOUSEBUTTONDOWN && e.button.button == SDL_BUTTON_LEFT)
        ui.pointerEvent({eng::PointerEvent::kMouse, float(e.button.x), float(e.button.y), PointerPhase::Began});
    else if (e.type == SDL_MOUSEBUTTONUP && e.button.button == SDL_BUTTON_LEFT)
        ui.pointerEvent({eng::PointerEvent::kMouse, float(e.button.x), float(e.button.y), PointerPhase::Ended});
    else if (e.type == SDL_MOUSEMOTION && (e.motion.state & SDL_BUTTON_LMASK))
        ui.pointerEvent({eng::PointerEvent::kMouse, float(e.motion.x), float(e.motion.y), PointerPhase::Moved});
}

}  // namespace

int main(int argc, char** argv) {
    eng::PlatformOptions po = eng::parsePlatformOptions(argc, argv);
    po.title = "Patrol City engine demo";
    eng::Runtime runtime;
    eng::Platform platform;
    if (!platform.open(po)) return 1;
    platform.attach(runtime);
    eng::UiSystem ui;
    eng::AudioSystem audio(platform.mode() == eng::PlatformMode::Windowed ? eng::AudioSystem::Output::Default
                                                                         : eng::AudioSystem::Output::Silent);
    platform.setEventHandler([&](const SDL_Event& e) { routeMouse(e, ui); });
    eng::registerDemoScene(runtime);
    runtime.loadSceneNow(eng::kDemoSceneName);
    return eng::runMainLoop(runtime, platform, eng::parseMainLoopOptions(argc, argv));
}
