#pragma once
// The minimap ("MapButton"): the small map in a corner and the whole-city map
// the player opens from it. `isActive` is cleared while an offer or a mission
// runs (the mission markers are hidden then).
#include "engine/scene/Behaviour.h"

class MapGui : public eng::Behaviour {
public:
    bool isActive = true;
    bool wholeMapShown = false;

    void StartMe();
    void wholemapShow();
    void wholemapHide();
};
