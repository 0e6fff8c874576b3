#pragma once
// SIGTERM and SIGINT (Ctrl+C) end the game the way closing its window does:
// the frame loop stops after the current frame, everything shuts down in
// order and the profile is flushed, with exit status 0. A second signal
// while that is under way ends the process at once, for a shutdown that hangs.
#include "engine/scene/Runtime.h"

class Signals : public eng::EngineModule {
public:
    // Installs the handlers and joins the runtime's frame loop.
    explicit Signals(eng::Runtime& runtime);
    // Leaves the loop and puts back the handlers that were there before.
    ~Signals() override;
    Signals(const Signals&) = delete;
    Signals& operator=(const Signals&) = delete;

    void beginFrame() override;

private:
    eng::Runtime& runtime_;
};
