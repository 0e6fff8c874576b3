#include "engine/input/InputSystem.h"

#include <cassert>

#include "engine/core/Time.h"

namespace eng {

namespace {
InputSystem* g_input = nullptr;
}

InputSystem::InputSystem() {
    assert(!g_input && "one InputSystem at a time");
    g_input = this;
    if (Runtime* rt = Runtime::instance()) rt->addModule(this);
}

InputSystem::~InputSystem() {
    if (Runtime* rt = Runtime::instance()) rt->removeModule(this);
    g_input = nullptr;
}

InputSystem* InputSystem::instance() { return g_input; }

std::span<const InputEvent> InputSystem::handleEvent(const PlatformEvent& e) {
    const std::size_t before = queue_.size();
    translator_.translate(e, queue_);
    return std::span<const InputEvent>(queue_).subspan(before);
}

void InputSystem::beginFrame() { frame_.advance(queue_, Time::unscaledDeltaTime()); }

}  // namespace eng
