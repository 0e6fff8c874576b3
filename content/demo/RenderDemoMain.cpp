// Opens the demo scene on its own: `render_demo [--offscreen|--headless]
// [--size WxH] [--frames N] [--screenshot FILE] [--fixed-dt S]`.
#include <cstdio>
#include <cstring>
#include <string_view>

#include "content/demo/DemoScene.h"
#include "engine/platform/MainLoop.h"
#include "engine/platform/Platform.h"
#include "engine/scene/Runtime.h"

int main(int argc, char** argv) {
    eng::PlatformOptions po;
    for (int i = 1; i < argc; ++i) {
        std::string_view a = argv[i];
        if (a == "--offscreen") po.mode = eng::PlatformMode::Offscreen;
        if (a == "--headless") po.mode = eng::PlatformMode::Headless;
        if (a == "--size" && i + 1 < argc && std::sscanf(argv[i + 1], "%dx%d", &po.width, &po.height) != 2) po = eng::PlatformOptions{};
    }
    eng::Runtime runtime;
    eng::Platform platform;
    if (!platform.open(po)) return 1;
    platform.attach(runtime);
    eng::registerDemoScene(runtime);
    runtime.loadSceneNow(eng::kDemoSceneName);
    return eng::runMainLoop(runtime, platform, eng::parseMainLoopOptions(argc, argv));
}
