#pragma once
// The pictures of the mission panels, drawn in code once per process: the
// card behind each panel, the radar dial and its needle, the speed gauge and
// its marker.
#include <memory>

#include "engine/ui/retained/Sprite.h"

namespace content::panelpictures {

std::shared_ptr<eng::ui::Sprite> card();         // white rounded card, nine-sliced (border 18)
std::shared_ptr<eng::ui::Sprite> radarDial();    // dark disc with a light rim and compass ticks
std::shared_ptr<eng::ui::Sprite> radarNeedle();  // arrow pointing up, turned about its centre
std::shared_ptr<eng::ui::Sprite> speedGauge();   // green to red bar, left to right
std::shared_ptr<eng::ui::Sprite> gaugeMarker();  // white triangle pointing down

}  // namespace content::panelpictures
