#pragma once
// On the city's dialog canvas: saves the driving totals and the car's
// position whenever a dialog shows, and before the garage opens.
#include <functional>

#include "engine/scene/GameObject.h"

class UIActive : public eng::Behaviour {
public:
    // The dashboard's fuel level (0..1), set by the scene that has a
    // dashboard; without one the stored fuel is left as it is.
    std::function<float()> fuelLevel;

    UIActive() { registerInvocable("SavePref", &UIActive::SavePref); }
    void OnEnable() override { SavePref(); }
    void SavePref();
};
