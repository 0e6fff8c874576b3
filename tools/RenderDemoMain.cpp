// Opens the demo scene on its own: `render_demo [--offscreen|--headless]
// [--screen WxH] [--frames N] [--screenshot FILE] [--fixed-dt S]`.
#include "content/demo/DemoScene.h"
#include "engine/audio/AudioSystem.h"
#include "engine/platform/MainLoop.h"
#include "engine/platform/Platform.h"
#include "engine/platform/PlatformEvent.h"
#include "engine/scene/Runtime.h"
#include "engine/ui/UiSystem.h"

namespace {

// The left mouse button as the UI's pointer (the game's app routes touches too).
// Platform positions are already drawable pixels from the top-left, as the UI counts.
void routeMouse(const eng::PlatformEvent& e, eng::UiSystem& ui) {
    using eng::PointerPhase;
    using K = eng::PlatformEvent::Kind;
    const float x = e.position.x, y = e.position.y;
    if (e.kind == K::MouseButtonDown && e.button == 0)
        ui.pointerEvent({eng::PointerEvent::kMouse, x, y, PointerPhase::Began});
    else if (e.kind == K::MouseButtonUp && e.button == 0)
        ui.pointerEvent({eng::PointerEvent::kMouse, x, y, PointerPhase::Ended});
    else if (e.kind == K::MouseMove && (e.buttons & 1u))
        ui.pointerEvent({eng::PointerEvent::kMouse, x, y, PointerPhase::Moved});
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
    platform.setEventHandler([&](const eng::PlatformEvent& e) { routeMouse(e, ui); });
    eng::registerDemoScene(runtime);
    runtime.loadSceneNow(eng::kDemoSceneName);
    return eng::runMainLoop(runtime, platform, eng::parseMainLoopOptions(argc, argv));
}
