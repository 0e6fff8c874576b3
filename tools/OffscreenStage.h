#pragma once
// What the preview programs draw on: a runtime on an off-screen surface of
// the asked size (160 dpi, no fallback to another mode) with input, silent
// audio, the UI and physics, brought up in the game's order and taken down
// in reverse.
#include <optional>

#include "engine/audio/AudioSystem.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/Platform.h"
#include "engine/scene/Runtime.h"
#include "engine/ui/UiSystem.h"

namespace tools {

class OffscreenStage {
public:
    OffscreenStage(int width, int height) {
        eng::PlatformOptions po;
        po.mode = eng::PlatformMode::Offscreen;
        po.width = width;
        po.height = height;
        po.dpi = 160;
        po.fallBack = false;
        ok_ = platform.open(po);
        if (!ok_) return;
        platform.attach(rt);
        input.emplace();
        audio.emplace(eng::AudioSystem::Output::Silent);
        ui.emplace();
        physics.emplace();
        rt.addModule(&*physics);
    }
    ~OffscreenStage() {
        if (ok_) platform.detach();
        physics.reset();
        ui.reset();
        audio.reset();
        input.reset();
    }
    OffscreenStage(const OffscreenStage&) = delete;
    OffscreenStage& operator=(const OffscreenStage&) = delete;

    bool ok() const { return ok_; }

    eng::Runtime rt;
    eng::Platform platform;
    std::optional<eng::InputSystem> input;
    std::optional<eng::AudioSystem> audio;
    std::optional<eng::UiSystem> ui;
    std::optional<eng::PhysicsWorld> physics;

private:
    bool ok_ = false;
};

}  // namespace tools
