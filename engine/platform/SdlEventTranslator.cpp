#include "engine/platform/SdlEventTranslator.h"

#include <SDL.h>

#include <algorithm>
#include <map>
#include <utility>

#include "engine/core/Screen.h"

namespace eng {

namespace {
using P = PlatformEvent::Kind;

PlatformEvent make(P kind) {
    PlatformEvent e;
    e.kind = kind;
    return e;
}

struct KeyPair {
    SDL_Keycode sdl;
    Key key;
};
constexpr KeyPair kNamedKeys[] = {
    {SDLK_LEFT, Key::LeftArrow},     {SDLK_RIGHT, Key::RightArrow}, {SDLK_UP, Key::UpArrow},
    {SDLK_DOWN, Key::DownArrow},     {SDLK_SPACE, Key::Space},      {SDLK_ESCAPE, Key::Escape},
    {SDLK_RETURN, Key::Return},      {SDLK_KP_ENTER, Key::Return},  {SDLK_BACKSPACE, Key::Backspace},
    {SDLK_TAB, Key::Tab},            {SDLK_LSHIFT, Key::LeftShift}, {SDLK_RSHIFT, Key::RightShift},
    {SDLK_LCTRL, Key::LeftControl},  {SDLK_RCTRL, Key::RightControl},
    // The Android back button arrives as AC_BACK; it is the same back key.
    {SDLK_AC_BACK, Key::Escape},
};

// Letters and digits follow the layout (SDL key codes, not scan codes).
Key keyFromSdl(SDL_Keycode code) {
    if (code >= SDLK_a && code <= SDLK_z) return Key(int(Key::A) + (code - SDLK_a));
    if (code >= SDLK_0 && code <= SDLK_9) return Key(int(Key::Alpha0) + (code - SDLK_0));
    if (code >= SDLK_F1 && code <= SDLK_F12) return Key(int(Key::F1) + (code - SDLK_F1));
    for (const KeyPair& p : kNamedKeys)
        if (p.sdl == code) return p.key;
    return Key::None;
}

// SDL counts left, middle, right from 1; the engine left, right, middle from 0.
int mouseButtonFromSdl(int sdl) {
    switch (sdl) {
        case SDL_BUTTON_LEFT: return 0;
        case SDL_BUTTON_RIGHT: return 1;
        case SDL_BUTTON_MIDDLE: return 2;
        case SDL_BUTTON_X1: return 3;
        case SDL_BUTTON_X2: return 4;
        default: return -1;
    }
}

std::uint32_t mouseButtonsFromSdl(Uint32 state) {
    std::uint32_t bits = 0;
    for (int b = SDL_BUTTON_LEFT; b <= SDL_BUTTON_X2; ++b)
        if (state & SDL_BUTTON(b)) bits |= 1u << mouseButtonFromSdl(b);
    return bits;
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

GamepadButton padButtonFromSdl(int button) {
    switch (button) {
        case SDL_CONTROLLER_BUTTON_A: return GamepadButton::A;
        case SDL_CONTROLLER_BUTTON_B: return GamepadButton::B;
        case SDL_CONTROLLER_BUTTON_X: return GamepadButton::X;
        case SDL_CONTROLLER_BUTTON_Y: return GamepadButton::Y;
        case SDL_CONTROLLER_BUTTON_BACK: return GamepadButton::Back;
        case SDL_CONTROLLER_BUTTON_GUIDE: return GamepadButton::Guide;
        case SDL_CONTROLLER_BUTTON_START: return GamepadButton::Start;
        case SDL_CONTROLLER_BUTTON_LEFTSTICK: return GamepadButton::LeftStick;
        case SDL_CONTROLLER_BUTTON_RIGHTSTICK: return GamepadButton::RightStick;
        case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: return GamepadButton::LeftShoulder;
        case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: return GamepadButton::RightShoulder;
        case SDL_CONTROLLER_BUTTON_DPAD_UP: return GamepadButton::DpadUp;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return GamepadButton::DpadDown;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return GamepadButton::DpadLeft;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return GamepadButton::DpadRight;
        default: return GamepadButton::Count;
    }
}
}  // namespace

Vec2 windowToPixels(Vec2 p, const WindowMetrics& m) {
    if (m.width <= 0 || m.height <= 0 || m.drawableWidth <= 0 || m.drawableHeight <= 0) return p;
    return {p.x * float(m.drawableWidth) / float(m.width), p.y * float(m.drawableHeight) / float(m.height)};
}

struct SdlEventTranslator::Impl {
    std::function<WindowMetrics()> metrics;
    std::map<SDL_JoystickID, SDL_GameController*> pads;
    std::vector<std::pair<SDL_SensorID, SDL_Sensor*>> sensors;
    bool sensorsOpened = false;
    std::uint32_t mouseButtons = 0;  // engine bits, as the button events left them

    ~Impl() {
        for (auto& [id, pad] : pads) SDL_GameControllerClose(pad);
        for (auto& [id, sensor] : sensors) SDL_SensorClose(sensor);
    }

    void openSensors() {
        if (sensorsOpened || SDL_WasInit(SDL_INIT_SENSOR) == 0) return;
        sensorsOpened = true;
        for (int i = 0; i < SDL_NumSensors(); ++i) {
            if (SDL_SensorGetDeviceType(i) != SDL_SENSOR_ACCEL) continue;
            if (SDL_Sensor* s = SDL_SensorOpen(i)) sensors.push_back({SDL_SensorGetInstanceID(s), s});
        }
    }

    void translate(const SDL_Event& ev, std::vector<PlatformEvent>& out);
};

void SdlEventTranslator::Impl::translate(const SDL_Event& ev, std::vector<PlatformEvent>& out) {
    switch (ev.type) {
        case SDL_QUIT: out.push_back(make(P::Quit)); return;
        case SDL_APP_WILLENTERBACKGROUND: out.push_back(make(P::AppBackground)); return;
        case SDL_APP_DIDENTERFOREGROUND: out.push_back(make(P::AppForeground)); return;
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            PlatformEvent e = make(ev.type == SDL_KEYDOWN ? P::KeyDown : P::KeyUp);
            e.key = keyFromSdl(ev.key.keysym.sym);
            e.repeat = ev.key.repeat != 0;
            if (e.key != Key::None) out.push_back(e);
            return;
        }
        case SDL_TEXTINPUT: {
            PlatformEvent e = make(P::Text);
            e.text = ev.text.text;
            if (!e.text.empty()) out.push_back(std::move(e));
            return;
        }
        case SDL_MOUSEMOTION: {
            PlatformEvent e = make(P::MouseMove);
            e.position = windowToPixels({float(ev.motion.x), float(ev.motion.y)}, metrics());
            mouseButtons = mouseButtonsFromSdl(ev.motion.state);
            e.buttons = mouseButtons;
            e.emulated = ev.motion.which == SDL_TOUCH_MOUSEID;
            out.push_back(e);
            return;
        }
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            const int button = mouseButtonFromSdl(ev.button.button);
            if (button < 0) return;
            const bool down = ev.type == SDL_MOUSEBUTTONDOWN;
            mouseButtons = down ? mouseButtons | (1u << button) : mouseButtons & ~(1u << button);
            PlatformEvent e = make(down ? P::MouseButtonDown : P::MouseButtonUp);
            e.button = button;
            e.buttons = mouseButtons;
            e.position = windowToPixels({float(ev.button.x), float(ev.button.y)}, metrics());
            e.emulated = ev.button.which == SDL_TOUCH_MOUSEID;
            out.push_back(e);
            return;
        }
        case SDL_MOUSEWHEEL: {
            PlatformEvent e = make(P::MouseWheel);
#if SDL_VERSION_ATLEAST(2, 26, 0)
            const Vec2 at{float(ev.wheel.mouseX), float(ev.wheel.mouseY)};
#else
            int x = 0, y = 0;
            SDL_GetMouseState(&x, &y);
            const Vec2 at{float(x), float(y)};
#endif
            e.position = windowToPixels(at, metrics());
            e.scroll = {float(ev.wheel.x), float(ev.wheel.y)};
            e.emulated = ev.wheel.which == SDL_TOUCH_MOUSEID;
            out.push_back(e);
            return;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // Fingers come normalised to the window.
            const WindowMetrics m = metrics();
            const float w = float(m.drawableWidth > 0 ? m.drawableWidth : Screen::width());
            const float h = float(m.drawableHeight > 0 ? m.drawableHeight : Screen::height());
            PlatformEvent e = make(ev.type == SDL_FINGERDOWN ? P::FingerDown
                                   : ev.type == SDL_FINGERUP ? P::FingerUp
                                                             : P::FingerMove);
            e.device = ev.tfinger.touchId;
            e.finger = ev.tfinger.fingerId;
            e.position = {ev.tfinger.x * w, ev.tfinger.y * h};
            e.emulated = ev.tfinger.touchId == SDL_MOUSE_TOUCHID;
            out.push_back(e);
            return;
        }
        case SDL_WINDOWEVENT:
            switch (ev.window.event) {
                case SDL_WINDOWEVENT_FOCUS_GAINED: out.push_back(make(P::WindowFocusGained)); break;
                case SDL_WINDOWEVENT_FOCUS_LOST: out.push_back(make(P::WindowFocusLost)); break;
                case SDL_WINDOWEVENT_MINIMIZED: out.push_back(make(P::WindowMinimised)); break;
                case SDL_WINDOWEVENT_RESTORED: out.push_back(make(P::WindowRestored)); break;
                case SDL_WINDOWEVENT_CLOSE: out.push_back(make(P::WindowClose)); break;
                // Sent for every change of size (RESIZED only for the user's, after it).
                case SDL_WINDOWEVENT_SIZE_CHANGED: {
                    const WindowMetrics m = metrics();
                    PlatformEvent e = make(P::WindowResized);
                    e.width = m.drawableWidth;
                    e.height = m.drawableHeight;
                    out.push_back(e);
                    break;
                }
                default: break;
            }
            return;
        case SDL_SENSORUPDATE: {
            const bool accelerometer =
                std::any_of(sensors.begin(), sensors.end(), [&](const auto& s) { return s.first == ev.sensor.which; });
            if (!accelerometer) return;
            // SDL reports the push against gravity in m/s^2; the engine wants g with gravity itself.
            PlatformEvent e = make(P::Acceleration);
            e.vector = -Vec3(ev.sensor.data[0], ev.sensor.data[1], ev.sensor.data[2]) / SDL_STANDARD_GRAVITY;
            out.push_back(e);
            return;
        }
        case SDL_CONTROLLERDEVICEADDED:
            // `which` is a device index here; every later pad event names the instance id.
            if (SDL_WasInit(SDL_INIT_GAMECONTROLLER) != 0)
                if (SDL_GameController* pad = SDL_GameControllerOpen(ev.cdevice.which)) {
                    const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad));
                    if (!pads.emplace(id, pad).second) {
                        SDL_GameControllerClose(pad);
                        return;
                    }
                    PlatformEvent e = make(P::GamepadAdded);
                    e.pad = id;
                    out.push_back(e);
                }
            return;
        case SDL_CONTROLLERDEVICEREMOVED: {
            if (auto it = pads.find(ev.cdevice.which); it != pads.end()) {
                SDL_GameControllerClose(it->second);
                pads.erase(it);
            }
            PlatformEvent e = make(P::GamepadRemoved);
            e.pad = ev.cdevice.which;
            out.push_back(e);
            return;
        }
        case SDL_CONTROLLERAXISMOTION: {
            PlatformEvent e = make(P::GamepadAxisMotion);
            e.pad = ev.caxis.which;
            e.axis = padAxisFromSdl(ev.caxis.axis);
            e.value = std::max(-1.f, float(ev.caxis.value) / 32767.f);
            if (e.axis != GamepadAxis::Count) out.push_back(e);
            return;
        }
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: {
            PlatformEvent e = make(ev.type == SDL_CONTROLLERBUTTONDOWN ? P::GamepadButtonDown : P::GamepadButtonUp);
            e.pad = ev.cbutton.which;
            e.padButton = padButtonFromSdl(ev.cbutton.button);
            if (e.padButton != GamepadButton::Count) out.push_back(e);
            return;
        }
        default:
            return;
    }
}

SdlEventTranslator::SdlEventTranslator(std::function<WindowMetrics()> metrics) : impl_(std::make_unique<Impl>()) {
    impl_->metrics = metrics ? std::move(metrics) : [] { return WindowMetrics{}; };
}

SdlEventTranslator::~SdlEventTranslator() = default;

bool SdlEventTranslator::poll(std::vector<PlatformEvent>& out) {
    if (!impl_->sensorsOpened) impl_->openSensors();
    SDL_Event e;
    if (!SDL_PollEvent(&e)) return false;
    impl_->translate(e, out);
    return true;
}

void SdlEventTranslator::waitForEvent(int milliseconds) { SDL_WaitEventTimeout(nullptr, milliseconds); }

}  // namespace eng
