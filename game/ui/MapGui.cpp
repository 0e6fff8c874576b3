#include "game/ui/MapGui.h"

// The map's state; its drawing (the corner map, the whole-city view and the
// mission markers) comes with the minimap itself.
void MapGui::StartMe() { wholeMapShown = false; }

void MapGui::wholemapShow() { wholeMapShown = true; }

void MapGui::wholemapHide() { wholeMapShown = false; }
