#pragma once
// The arrest panel's pictures, drawn in code: the glass card it sits on, the
// radar dial, the needle turned to each of its frames, and the progress bar.
#include "engine/core/Image.h"

namespace content::arrestpictures {

eng::Image radarDial(int size);
// The needle pointing up from the picture's centre.
eng::Image needle(int size);
// The bar's groove and its filling (both sliced).
eng::Image barTrack(int width, int height);
eng::Image barFill(int width, int height);

}  // namespace content::arrestpictures
