#include "game/ui/InputGyro.h"

#include <algorithm>

#include "engine/input/Input.h"

void InputGyro::getNormalizeGyroValue() { pitchReal = eng::Input::acceleration().x * 90.f; }

void InputGyro::UpdateMe() {
    getNormalizeGyroValue();
    pitch = maxPitch > 0.f ? std::clamp(pitchReal, -maxPitch, maxPitch) / maxPitch : 0.f;
}
