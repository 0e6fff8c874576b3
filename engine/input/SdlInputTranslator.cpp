#include "engine/input/SdlInputTranslator.h"

#include <SDL.h>

#include <algorithm>

#include "engine/core/Screen.h"
#include "engine/input/SdlKeyMap.h"

namespace eng {

namespace {
InputEvent make(InputEvent::Kind kind) {
    InputEvent e;
    e.kind = kind;
    return e;
}

GamepadAxis padAxisFromSdl(int axis) {
    switch (axis) {
        case SDL_CONTROLLER_AXIS_LEFTX: return GamepadAxis::LeftX;
        case SDL_CONTROLLER_AXIS_LEFTY: return GamepadAxis::LeftY;
        case SDL_CONTROLLER_AXIS_RIGHTX: return GamepadAxis::RightX;
        case SDL_CONTROLLER_AXIS_RIGHTY: return GamepadAxis::RightY;
        case SDL_CONTROLLER_AXIS_TRIGGERLEFT: return GamepadAxis::TriggerLeft;
        case SDL_CONTROLLER_AXIS_TRIGGERRIGHT: return GamepadAxis::TriggerRight;
        default: return GamepadAxis::Count;
    }
}

// The pad's buttons act as the keys the game already listens to.
Key keyForPadButton(int button) {
    switch (button) {
        case SDL_CONTROLLER_BUTTON_A: return Key::Space;
        case SDL_CONTROLLER_BUTTON_B:
        case SDL_CONTROLLER_BUTTON_BACK: return Key::Escape;
        case SDL_CONTROLLER_BUTTON_START: return Key::Return;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return Key::LeftArrow;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return Key::RightArrow;
        case SDL_CONTROLLER_BUTTON_DPAD_UP: return Key::UpArrow;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return Key::DownArrow;
        default: return Key::None;
    }
}
}  // namespace

SdlInputTranslator::~SdlInputTranslator() {
    for (auto& [id, pad] : pads_) SDL_GameControllerClose(pad);
    for (auto& [id, sensor] : sensors_) SDL_SensorClose(sensor);
}

void SdlInputTranslator::openSensors() {
    if (sensorsOpened_ || SDL_WasInit(SDL_INIT_SENSOR) == 0) return;
    sensorsOpened_ = true;
    for (int i = 0; i < SDL_NumSensors(); ++i) {
        if (SDL_SensorGetDeviceType(i) != SDL_SENSOR_ACCEL) continue;
        if (SDL_Sensor* s = SDL_SensorOpen(i)) sensors_.push_back({SDL_SensorGetInstanceID(s), s});
    }
}

int SdlInputTranslator::fingerIdOf(std::int64_t device, std::int64_t finger) const {
    auto it = fingers_.find({device, finger});
    return it == fingers_.end() ? -1 : it->second;
}

int SdlInputTranslator::claimFinger(std::int64_t device, std::int64_t finger) {
    if (int id = fingerIdOf(device, finger); id >= 0) return id;
    // The lowest id not in use. An id freed this frame may come back at once:
    // the touch tracker holds the new finger's Began until the old one's Ended was shown.
    int id = 0;
    for (;; ++id)
        if (std::none_of(fingers_.begin(), fingers_.end(), [id](const auto& f) { return f.second == id; })) break;
    fingers_[{device, finger}] = id;
    return id;
}

int SdlInputTranslator::releaseFinger(std::int64_t device, std::int64_t finger) {
    auto it = fingers_.find({device, finger});
    if (it == fingers_.end()) return -1;
    const int id = it->second;
    fingers_.erase(it);
    return id;
}

Vec2 SdlInputTranslator::mousePixels(std::uint32_t windowId, int x, int y) const {
    // Window coordinates differ from drawable pixels on high-density screens.
    float sx = 1, sy = 1;
    if (SDL_WasInit(SDL_INIT_VIDEO) != 0)
        if (SDL_Window* w = SDL_GetWindowFromID(windowId)) {
            int ww = 0, wh = 0;
            SDL_GetWindowSize(w, &ww, &wh);
            if (ww > 0 && wh > 0) {
                sx = float(Screen::width()) / float(ww);
                sy = float(Screen::height()) / float(wh);
            }
        }
    return {float(x) * sx, float(Screen::height()) - float(y) * sy};
}

void SdlInputTranslator::fingerEvent(InputEvent::Kind kind, std::int64_t device, std::int64_t finger, Vec2 pixels,
                                     std::vector<InputEvent>& out) {
    int id;
    if (kind == InputEvent::Kind::FingerDown)
        id = claimFinger(device, finger);
    else if (kind == InputEvent::Kind::FingerMove)
        id = fingerIdOf(device, finger);
    else
        id = releaseFinger(device, finger);
    if (id < 0) return;  // a finger that went down before we started listening
    InputEvent e = make(kind);
    e.finger = id;
    e.position = pixels;
    out.push_back(e);
}

void SdlInputTranslator::translate(const SDL_Event& ev, std::vector<InputEvent>& out) {
    using K = InputEvent::Kind;
    if (!sensorsOpened_) openSensors();
    switch (ev.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            if (ev.key.repeat) return;
            const Key key = keyFromSdl(ev.key.keysym.sym);
            if (key == Key::None) return;
            InputEvent e = make(ev.type == SDL_KEYDOWN ? K::KeyDown : K::KeyUp);
            e.key = key;
            e.source = kSourceKeyboard;
            out.push_back(e);
            return;
        }
        case SDL_MOUSEMOTION: {
            InputEvent e = make(K::MouseMove);
            e.position = mousePixels(ev.motion.windowID, ev.motion.x, ev.motion.y);
            out.push_back(e);
            // Touch-made mouse events never play a finger a second time.
            if (mouseAsTouch && mouseFingerDown_ && ev.motion.which != SDL_TOUCH_MOUSEID)
                fingerEvent(K::FingerMove, kMouseTouchDevice, 0, e.position, out);
            return;
        }
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            const int button = engineMouseButtonFor(ev.button.button);
            if (button < 0) return;
            const bool down = ev.type == SDL_MOUSEBUTTONDOWN;
            InputEvent e = make(down ? K::MouseButtonDown : K::MouseButtonUp);
            e.button = button;
            e.position = mousePixels(ev.button.windowID, ev.button.x, ev.button.y);
            out.push_back(e);
            if (mouseAsTouch && button == 0 && ev.button.which != SDL_TOUCH_MOUSEID && down != mouseFingerDown_) {
                mouseFingerDown_ = down;
                fingerEvent(down ? K::FingerDown : K::FingerUp, kMouseTouchDevice, 0, e.position, out);
            }
            return;
        }
        case SDL_MOUSEWHEEL: {
            InputEvent e = make(K::MouseWheel);
            e.position = {float(ev.wheel.x), float(ev.wheel.y)};
            out.push_back(e);
            return;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // With the mouse playing a finger, SDL's own mouse-made touches would double it.
            if (mouseAsTouch && ev.tfinger.touchId == SDL_MOUSE_TOUCHID) return;
            const K kind = ev.type == SDL_FINGERDOWN ? K::FingerDown : ev.type == SDL_FINGERUP ? K::FingerUp : K::FingerMove;
            const Vec2 pixels{ev.tfinger.x * float(Screen::width()), (1.f - ev.tfinger.y) * float(Screen::height())};
            fingerEvent(kind, ev.tfinger.touchId, ev.tfinger.fingerId, pixels, out);
            return;
        }
        case SDL_WINDOWEVENT:
            if (ev.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                out.push_back(make(K::FocusLost));
                for (const auto& [key, id] : fingers_) {
                    InputEvent e = make(K::FingerCancel);
                    e.finger = id;
                    out.push_back(e);
                }
                fingers_.clear();
                mouseFingerDown_ = false;
            }
            return;
        case SDL_SENSORUPDATE: {
            const bool accelerometer =
                ev.sensor.which == kInjectedSensor ||
                std::any_of(sensors_.begin(), sensors_.end(), [&](const auto& s) { return s.first == ev.sensor.which; });
            if (!accelerometer) return;
            // SDL reports the push against gravity in m/s^2; the game wants g with gravity itself.
            InputEvent e = make(K::Acceleration);
            e.vector = -Vec3(ev.sensor.data[0], ev.sensor.data[1], ev.sensor.data[2]) / SDL_STANDARD_GRAVITY;
            out.push_back(e);
            return;
        }
        case SDL_CONTROLLERDEVICEADDED:
            if (SDL_WasInit(SDL_INIT_GAMECONTROLLER) != 0)
                if (SDL_GameController* pad = SDL_GameControllerOpen(ev.cdevice.which)) {
                    const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad));
                    if (!pads_.emplace(id, pad).second) SDL_GameControllerClose(pad);
                }
            return;
        case SDL_CONTROLLERDEVICEREMOVED: {
            if (auto it = pads_.find(ev.cdevice.which); it != pads_.end()) {
                SDL_GameControllerClose(it->second);
                pads_.erase(it);
            }
            InputEvent e = make(K::GamepadRemoved);
            e.pad = ev.cdevice.which;
            out.push_back(e);
            return;
        }
        case SDL_CONTROLLERAXISMOTION: {
            InputEvent e = make(K::GamepadAxisMotion);
            e.pad = ev.caxis.which;
            e.axis = padAxisFromSdl(ev.caxis.axis);
            e.value = std::max(-1.f, float(ev.caxis.value) / 32767.f);
            if (e.axis != GamepadAxis::Count) out.push_back(e);
            return;
        }
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: {
            const Key key = keyForPadButton(ev.cbutton.button);
            if (key == Key::None) return;
            InputEvent e = make(ev.type == SDL_CONTROLLERBUTTONDOWN ? K::KeyDown : K::KeyUp);
            e.key = key;
            e.source = kSourceGamepad;
            out.push_back(e);
            return;
        }
        default:
            return;
    }
}

}  // namespace eng
