// The start-up baseline: the same engine modules the game opens, an empty
// scene, off screen, to its first frame. The main loop prints the figure.
#include <cstdio>

#include "engine/audio/AudioSystem.h"
#include "engine/input/InputSystem.h"
#include "engine/io/Http.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/MainLoop.h"
#include "engine/platform/Platform.h"
#include "engine/render/Camera.h"
#include "engine/scene/Runtime.h"
#include "engine/ui/UiSystem.h"

int main() {
    eng::Runtime rt;
    eng::PlatformOptions po;
    po.mode = eng::PlatformMode::Offscreen;
    eng::Platform platform;
    if (!platform.open(po)) {
        std::fprintf(stderr, "bench_startup_bare: nothing could start\n");
        return 1;
    }
    platform.attach(rt);
    eng::InputSystem input;
    eng::AudioSystem audio(eng::AudioSystem::Output::Silent);
    eng::UiSystem ui;
    eng::PhysicsWorld physics;
    rt.addModule(&physics);
    eng::HttpClient http;
    rt.addModule(&http);
    rt.registerScene("Empty", 0, [] { eng::GameObject::Create("Main Camera")->AddComponent<eng::Camera>(); });
    rt.loadSceneNow("Empty");
    eng::MainLoopOptions loop;
    loop.frames = 1;
    const int rc = eng::runMainLoop(rt, platform, loop);
    platform.detach();
    return rc;
}
