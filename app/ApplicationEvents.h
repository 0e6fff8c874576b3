#pragma once
// Turns the platform's window and life-cycle events into the behaviours'
// application pause and focus callbacks.
union SDL_Event;

namespace eng {
class Runtime;
}

class ApplicationEvents {
public:
    explicit ApplicationEvents(eng::Runtime& runtime) : runtime_(runtime) {}
    void handle(const SDL_Event& e);
    bool paused() const { return paused_; }

private:
    void setPaused(bool paused);
    eng::Runtime& runtime_;
    bool paused_ = false;
};
