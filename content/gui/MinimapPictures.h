#pragma once
// The minimap's own pictures, drawn in code in the controls' glass look: the
// car's arrow (pointing up, north), the numbered mission place's badge (its
// number is drawn over the upper middle) and the map's nine-slice frame.
#include "engine/core/Image.h"

namespace content::MinimapPictures {

eng::Image carArrow(int size = 64);
eng::Image missionBadge(int size = 64);
// A square frame of `border` pixels on each side around a transparent middle.
eng::Image mapFrame(int size = 64, int border = 10);

}  // namespace content::MinimapPictures
