#include "engine/input/Input.h"

#include <set>
#include <string>

#include "engine/core/Log.h"
#include "engine/input/InputSystem.h"

namespace eng {

namespace {
const InputFrame* frame() {
    InputSystem* s = InputSystem::instance();
    return s ? &s->frame() : nullptr;
}

// A misspelt name would otherwise fail silently every frame; say so once.
void unknownName(const char* what, std::string_view name) {
    static std::set<std::string, std::less<>> reported;
    if (reported.find(name) != reported.end()) return;
    reported.emplace(name);
    logLine(std::string("Input: unknown ") + what + " \"" + std::string(name) + "\"");
}

bool axisByName(std::string_view name, LogicalAxis& out) {
    if (name == "Horizontal") out = LogicalAxis::Horizontal;
    else if (name == "Vertical") out = LogicalAxis::Vertical;
    else {
        unknownName("axis", name);
        return false;
    }
    return true;
}

bool buttonKey(std::string_view name, Key& out) {
    if (name == "Brake") {
        out = Key::Space;
        return true;
    }
    unknownName("button", name);
    return false;
}
}  // namespace

bool Input::GetKey(Key k) { return frame() && frame()->keys().held(int(k)); }
bool Input::GetKeyDown(Key k) { return frame() && frame()->keys().down(int(k)); }
bool Input::GetKeyUp(Key k) { return frame() && frame()->keys().up(int(k)); }
bool Input::anyKey() { return frame() && (frame()->keys().anyHeld() || frame()->mouseButtons().anyHeld()); }
bool Input::anyKeyDown() { return frame() && (frame()->keys().anyDown() || frame()->mouseButtons().anyDown()); }

Vec2 Input::mousePosition() { return frame() ? frame()->mousePosition() : Vec2(0, 0); }
Vec2 Input::mouseDelta() { return frame() ? frame()->mouseDelta() : Vec2(0, 0); }
Vec2 Input::mouseScrollDelta() { return frame() ? frame()->scrollDelta() : Vec2(0, 0); }
bool Input::GetMouseButton(int b) { return frame() && frame()->mouseButtons().held(b); }
bool Input::GetMouseButtonDown(int b) { return frame() && frame()->mouseButtons().down(b); }
bool Input::GetMouseButtonUp(int b) { return frame() && frame()->mouseButtons().up(b); }

int Input::touchCount() {
    if (!frame()) return 0;
    const int n = int(frame()->touches().size());
    return multiTouchEnabled ? n : std::min(n, 1);
}

Touch Input::GetTouch(int index) {
    if (index < 0 || index >= touchCount()) {
        logLine("Input.GetTouch: index " + std::to_string(index) + " out of range (" + std::to_string(touchCount()) +
                " touches)");
        return Touch{};
    }
    return frame()->touches()[std::size_t(index)];
}

Vec3 Input::acceleration() { return frame() ? frame()->acceleration() : Vec3(0, 0, -1); }

float Input::GetAxis(std::string_view name) {
    LogicalAxis a;
    return axisByName(name, a) && frame() ? frame()->axis(a) : 0.f;
}
float Input::GetAxisRaw(std::string_view name) {
    LogicalAxis a;
    return axisByName(name, a) && frame() ? frame()->axisRaw(a) : 0.f;
}
bool Input::GetButton(std::string_view name) {
    Key k;
    return buttonKey(name, k) && GetKey(k);
}
bool Input::GetButtonDown(std::string_view name) {
    Key k;
    return buttonKey(name, k) && GetKeyDown(k);
}
bool Input::GetButtonUp(std::string_view name) {
    Key k;
    return buttonKey(name, k) && GetKeyUp(k);
}

void Input::setMouseAsTouch(bool on) {
    if (InputSystem* s = InputSystem::instance()) s->setMouseAsTouch(on);
}

}  // namespace eng
