#include "engine/core/Time.h"

namespace eng {

Time::State& Time::state() {
    static State s;
    return s;
}
void Time::reset() { state() = State{}; }
float Time::deltaTime() { return state().inFixedStep ? fixedDeltaTime : state().deltaTime; }
float Time::unscaledDeltaTime() { return state().unscaledDeltaTime; }
float Time::time() { return state().inFixedStep ? state().fixedTime : state().time; }
float Time::unscaledTime() { return state().unscaledTime; }
float Time::timeScale() { return state().timeScale; }
void Time::setTimeScale(float s) { state().timeScale = s < 0 ? 0 : s; }
long Time::frameCount() { return state().frameCount; }
bool Time::inFixedStep() { return state().inFixedStep; }

}  // namespace eng
