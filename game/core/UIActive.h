#pragma once
// On the city's dialog canvas: saves the driving totals and the car's
// position whenever a dialog shows, and before the garage opens.
#include "engine/scene/GameObject.h"

class ToolBoard;

class UIActive : public eng::Behaviour {
public:
    // The dashboard ("ToolBoard") that holds the fuel level; a scene without
    // one leaves the stored fuel as it is.
    eng::Ref<ToolBoard> dashboard;

    void Awake() override;
    void OnEnable() override { SavePref(); }
    void SavePref();
};
