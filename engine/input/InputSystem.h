#pragma once
// The input module of the frame loop. The platform hands it every platform
// event as it arrives; at the start of each frame it turns the collected
// events into that frame's state, which the static queries of Input.h read.
// One InputSystem at a time; it adds itself to the current Runtime.
#include <span>
#include <vector>

#include "engine/input/InputEvent.h"
#include "engine/input/InputFrame.h"
#include "engine/input/InputTranslator.h"
#include "engine/platform/PlatformEvent.h"
#include "engine/scene/Runtime.h"

namespace eng {

class InputSystem final : public EngineModule {
public:
    InputSystem();
    ~InputSystem() override;
    InputSystem(const InputSystem&) = delete;
    InputSystem& operator=(const InputSystem&) = delete;

    static InputSystem* instance();

    // Decodes one platform event and queues the result for the next frame.
    // Returns the input events this call added (decoded pointers with their
    // small finger ids, for the UI to see the same fingers); the view is
    // valid until the next call or frame.
    std::span<const InputEvent> handleEvent(const PlatformEvent& e);
    // --touch: the left mouse button plays a finger.
    void setMouseAsTouch(bool on) { translator_.mouseAsTouch = on; }
    bool mouseAsTouch() const { return translator_.mouseAsTouch; }

    void beginFrame() override;

    const InputFrame& frame() const { return frame_; }
    InputFrame& frame() { return frame_; }
    const InputTranslator& translator() const { return translator_; }

private:
    InputTranslator translator_;
    InputFrame frame_;
    std::vector<InputEvent> queue_;
};

}  // namespace eng
