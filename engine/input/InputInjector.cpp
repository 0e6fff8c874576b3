#include "engine/input/InputInjector.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/input/InputSystem.h"
#include "engine/input/SdlKeyMap.h"

namespace eng {

namespace {
// Window coordinates, origin top-left; tests run without a window, so they equal pixels.
int windowX(Vec2 p) { return int(std::lround(p.x)); }
int windowY(Vec2 p) { return int(std::lround(float(Screen::height()) - p.y)); }
}  // namespace

void InputInjector::pressKey(Key key) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.state = SDL_PRESSED;
    e.key.keysym.sym = sdlKeycodeFor(key);
    system_.handleEvent(e);
}

void InputInjector::releaseKey(Key key) {
    SDL_Event e{};
    e.type = SDL_KEYUP;
    e.key.state = SDL_RELEASED;
    e.key.keysym.sym = sdlKeycodeFor(key);
    system_.handleEvent(e);
}

void InputInjector::moveMouse(Vec2 p) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = windowX(p);
    e.motion.y = windowY(p);
    system_.handleEvent(e);
}

void InputInjector::mouseButton(bool down, int button, Vec2 p) {
    moveMouse(p);
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.button = Uint8(sdlMouseButtonFor(button));
    e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.button.x = windowX(p);
    e.button.y = windowY(p);
    system_.handleEvent(e);
}

void InputInjector::pressMouseButton(int button, Vec2 p) { mouseButton(true, button, p); }
void InputInjector::releaseMouseButton(int button, Vec2 p) { mouseButton(false, button, p); }

namespace {
SDL_Event fingerEvent(Uint32 type, std::int64_t finger, Vec2 p) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = SdlInputTranslator::kInjectedTouchDevice;
    e.tfinger.fingerId = finger;
    e.tfinger.x = p.x / float(Screen::width());
    e.tfinger.y = 1.f - p.y / float(Screen::height());
    e.tfinger.pressure = 1;
    return e;
}
}  // namespace

int InputInjector::beginTouch(Vec2 p) {
    const std::int64_t finger = nextFinger_++;
    system_.handleEvent(fingerEvent(SDL_FINGERDOWN, finger, p));
    return system_.translator().fingerIdOf(SdlInputTranslator::kInjectedTouchDevice, finger);
}

std::int64_t InputInjector::sdlFingerOf(int fingerId) const {
    for (std::int64_t f = 1; f < nextFinger_; ++f)
        if (system_.translator().fingerIdOf(SdlInputTranslator::kInjectedTouchDevice, f) == fingerId) return f;
    return 0;
}

void InputInjector::moveTouch(int fingerId, Vec2 p) {
    if (std::int64_t f = sdlFingerOf(fingerId)) system_.handleEvent(fingerEvent(SDL_FINGERMOTION, f, p));
    else logLine("InputInjector: no injected finger " + std::to_string(fingerId) + " is down");
}

void InputInjector::endTouch(int fingerId, Vec2 p) {
    if (std::int64_t f = sdlFingerOf(fingerId)) system_.handleEvent(fingerEvent(SDL_FINGERUP, f, p));
    else logLine("InputInjector: no injected finger " + std::to_string(fingerId) + " is down");
}

void InputInjector::setAcceleration(Vec3 g) {
    SDL_Event e{};
    e.type = SDL_SENSORUPDATE;
    e.sensor.which = SdlInputTranslator::kInjectedSensor;
    const Vec3 pushBack = -g * SDL_STANDARD_GRAVITY;
    e.sensor.data[0] = pushBack.x;
    e.sensor.data[1] = pushBack.y;
    e.sensor.data[2] = pushBack.z;
    system_.handleEvent(e);
}

void InputInjector::padAxis(int pad, GamepadAxis axis, float value) {
    static constexpr SDL_GameControllerAxis kAxes[] = {
        SDL_CONTROLLER_AXIS_LEFTX,  SDL_CONTROLLER_AXIS_LEFTY,       SDL_CONTROLLER_AXIS_RIGHTX,
        SDL_CONTROLLER_AXIS_RIGHTY, SDL_CONTROLLER_AXIS_TRIGGERLEFT, SDL_CONTROLLER_AXIS_TRIGGERRIGHT};
    if (axis == GamepadAxis::Count) return;
    SDL_Event e{};
    e.type = SDL_CONTROLLERAXISMOTION;
    e.caxis.which = pad;
    e.caxis.axis = Uint8(kAxes[int(axis)]);
    e.caxis.value = Sint16(std::lround(std::clamp(value, -1.f, 1.f) * 32767.f));
    system_.handleEvent(e);
}

void InputInjector::padButton(int pad, int sdlButton, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
    e.cbutton.which = pad;
    e.cbutton.button = Uint8(sdlButton);
    e.cbutton.state = down ? SDL_PRESSED : SDL_RELEASED;
    system_.handleEvent(e);
}

void InputInjector::removePad(int pad) {
    SDL_Event e{};
    e.type = SDL_CONTROLLERDEVICEREMOVED;
    e.cdevice.which = pad;
    system_.handleEvent(e);
}

void InputInjector::loseFocus() {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    system_.handleEvent(e);
}

}  // namespace eng
