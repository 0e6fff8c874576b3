#pragma once
// The input module of the frame loop. The platform hands it every SDL event
// as it arrives; at the start of each frame it turns the collected events
// into that frame's state, which the static queries of Input.h read.
// One InputSystem at a time; it adds itself to the current Runtime.
#include <vector>

#include "engine/input/InputEvent.h"
#include "engine/input/InputFrame.h"
#include "engine/input/SdlInputTranslator.h"
#include "engine/scene/Runtime.h"

union SDL_Event;

namespace eng {

class InputSystem final : public EngineModule {
public:
    InputSystem();
    ~InputSystem() override;
    InputSystem(const InputSystem&) = delete;
    InputSystem& operator=(const InputSystem&) = delete;

    static InputSystem* instance();

    void handleEvent(const SDL_Event& e);
    // Opens accelerometers once SDL's sensor subsystem is up (also done on its own).
    void openSensors() { translator_.openSensors(); }
    // --touch: the left mouse button plays finger 0.
    void setMouseAsTouch(bool on) { translator_.mouseAsTouch = on; }
    bool mouseAsTouch() const { return translator_.mouseAsTouch; }

    void beginFrame() override;

    const InputFrame& frame() const { return frame_; }
    InputFrame& frame() { return frame_; }
    const SdlInputTranslator& translator() const { return translator_; }

private:
    SdlInputTranslator translator_;
    InputFrame frame_;
    std::vector<InputEvent> queue_;
};

}  // namespace eng
