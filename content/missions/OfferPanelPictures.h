#pragma once
// The pictures of the offer panel and the suspect pointer, drawn in code.
#include "engine/core/Image.h"

namespace content::OfferPanelPictures {

// A white rounded rectangle to nine-slice and tint: corners of `radius` pixels.
eng::Image roundedPanel(int size, float radius);
// A gold coin with a star, for the balance.
eng::Image coin(int size = 96);
// A police light bar, red and blue, for the call's heading.
eng::Image siren(int size = 96);
// The suspect pointer: a red badge with an arrow to the side the suspect is on.
eng::Image suspectPointer(bool right, int size = 192);
// The same badge without an arrow (the pointer never shows it).
eng::Image suspectBadge(int size = 192);

}  // namespace content::OfferPanelPictures
