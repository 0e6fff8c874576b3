#pragma once
// Game time as behaviours see it. The frame loop owns the clock and writes
// these values; game code only reads them (and sets the time scale).

namespace eng {

struct Time {
    static constexpr float fixedDeltaTime = 0.02f;
    static constexpr float maximumDeltaTime = 1.f / 3.f;  // frame time clamp, keeps a hitch from exploding physics

    static float deltaTime();          // scaled frame time (fixed step inside FixedUpdate)
    static float unscaledDeltaTime();
    static float time();               // scaled seconds since start
    static float unscaledTime();
    static float timeScale();
    static void setTimeScale(float s);  // negative is treated as 0
    static long frameCount();
    static bool inFixedStep();

    // Written by the frame loop only.
    struct State {
        float deltaTime = 0, unscaledDeltaTime = 0, time = 0, unscaledTime = 0, timeScale = 1;
        float fixedTime = 0, accumulator = 0;
        long frameCount = 0;
        bool inFixedStep = false;
    };
    static State& state();
    static void reset();
};

}  // namespace eng
