#pragma once
// The dashboard's pictures, drawn in code in the same dark glass as the
// driving controls. Their proportions follow the dashboard's rectangles: the
// plate and the gauge are 256 : 50 with the text and the fuel slot where the
// dashboard puts them, the rank button is 2 : 1.
#include "engine/core/Image.h"

namespace content::DashboardPictures {

// The speed plate: a speedometer icon in its left 30 %, room for the figure after it.
eng::Image speedPlate(int width = 512);
// The fuel gauge frame: a pump icon, then a see-through slot from 22.7 % to
// 95.7 % of the width over the middle 40 % of the height.
eng::Image fuelGaugeFrame(int width = 512);
// The fuel level bar, stretched sideways to the fill: opaque only over the slot's rows.
eng::Image fuelGaugeFill(int height = 100);
// The rank button's two blink pictures: calm, and lit in gold.
eng::Image rankButton(bool lit, int width = 384);

// Rows of the slot, as fractions of the gauge's height.
inline constexpr float kSlotTop = 0.3f;
inline constexpr float kSlotBottom = 0.7f;

}  // namespace content::DashboardPictures
