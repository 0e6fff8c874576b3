#pragma once
// The escort panel's pictures: the gap gauge (red on the left, where the gap
// reaches its limit, to green on the right, where the cars touch) and the
// marker that slides along it.
#include "engine/core/Image.h"

namespace content::escortpictures {

eng::Image gauge(int width, int height);
eng::Image marker(int width, int height);

}  // namespace content::escortpictures
