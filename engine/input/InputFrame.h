#pragma once
// Everything input looks like during one frame: keys, mouse, touches,
// acceleration, gamepads and the logical axes. Built from the events queued
// since the previous frame; the queries below only read it.
#include <array>
#include <map>
#include <vector>

#include "engine/core/Math.h"
#include "engine/input/AxisSmoother.h"
#include "engine/input/ButtonStates.h"
#include "engine/input/InputEvent.h"
#include "engine/input/TouchTracker.h"

namespace eng {

enum class LogicalAxis { Horizontal, Vertical };

class InputFrame {
public:
    static constexpr int kMouseButtons = 5;
    static constexpr float kStickDeadZone = 0.19f;
    static constexpr float kTiltMaxDegrees = 40.f;
    static constexpr float kTiltDegreesPerSecond = 120.f;

    InputFrame() : keys_(kKeyCount), mouseButtons_(kMouseButtons) {}

    // Applies the queued events in order and advances the axes by dt. Events
    // that belong to the next frame (see TouchTracker) are left in `events`.
    void advance(std::vector<InputEvent>& events, float unscaledDt);

    const ButtonStates& keys() const { return keys_; }
    const ButtonStates& mouseButtons() const { return mouseButtons_; }
    Vec2 mousePosition() const { return mousePosition_; }
    Vec2 mouseDelta() const { return mousePosition_ - mouseAtFrameStart_; }
    Vec2 scrollDelta() const { return scroll_; }
    const std::vector<Touch>& touches() const { return touches_.touches(); }
    // In g, device axes; a device lying face up reads (0, 0, -1).
    Vec3 acceleration() const;
    float axis(LogicalAxis a) const;
    float axisRaw(LogicalAxis a) const;

    // Without a real accelerometer, the left/right keys tilt a pretend device.
    bool tiltEmulation = true;

private:
    void apply(const InputEvent& e, std::vector<InputEvent>& later);
    float keyboardRaw(LogicalAxis a) const;
    float stick(LogicalAxis a) const;

    ButtonStates keys_;
    ButtonStates mouseButtons_;
    TouchTracker touches_;
    Vec2 mousePosition_{0, 0};
    Vec2 mouseAtFrameStart_{0, 0};
    Vec2 scroll_{0, 0};
    std::map<int, std::array<float, kGamepadAxisCount>> pads_;  // by pad id
    AxisSmoother horizontal_, vertical_;
    bool sensorSeen_ = false;
    Vec3 sensor_{0, 0, -1};
    float tiltDegrees_ = 0;
};

}  // namespace eng
