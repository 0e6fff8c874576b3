#pragma once
// Turns SDL events into InputEvents: flips y to a bottom-left origin, scales
// window coordinates to drawable pixels, gives fingers small reusable ids,
// optionally plays finger 0 with the mouse, and owns the opened gamepads and
// accelerometers.
#include <cstdint>
#include <map>
#include <utility>
#include <vector>

#include "engine/input/InputEvent.h"

union SDL_Event;
struct _SDL_GameController;
struct _SDL_Sensor;

namespace eng {

class SdlInputTranslator {
public:
    // Sensor instance id that injected acceleration uses.
    static constexpr std::int32_t kInjectedSensor = -2;
    // Touch device id of injected fingers and of the mouse playing a finger.
    static constexpr std::int64_t kInjectedTouchDevice = -2;
    static constexpr std::int64_t kMouseTouchDevice = -3;

    SdlInputTranslator() = default;
    ~SdlInputTranslator();
    SdlInputTranslator(const SdlInputTranslator&) = delete;
    SdlInputTranslator& operator=(const SdlInputTranslator&) = delete;

    void translate(const SDL_Event& e, std::vector<InputEvent>& out);
    // Opens the accelerometers SDL knows of, once SDL_INIT_SENSOR is up. Done
    // on its own with the first event after that; calling it again does nothing.
    void openSensors();

    bool mouseAsTouch = false;

    // Small id that the finger (device, finger) has while it is down; -1 if not down.
    int fingerIdOf(std::int64_t device, std::int64_t finger) const;

private:
    int claimFinger(std::int64_t device, std::int64_t finger);
    int releaseFinger(std::int64_t device, std::int64_t finger);
    Vec2 mousePixels(std::uint32_t windowId, int x, int y) const;
    void fingerEvent(InputEvent::Kind kind, std::int64_t device, std::int64_t finger, Vec2 pixels,
                     std::vector<InputEvent>& out);

    std::map<std::pair<std::int64_t, std::int64_t>, int> fingers_;
    std::map<std::int32_t, _SDL_GameController*> pads_;
    std::vector<std::pair<std::int32_t, _SDL_Sensor*>> sensors_;
    bool mouseFingerDown_ = false;
    bool sensorsOpened_ = false;
};

}  // namespace eng
