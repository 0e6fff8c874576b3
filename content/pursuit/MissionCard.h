#pragma once
// The glass card a mission panel sits on (arrest, escort): a dark gradient
// with a soft highlight and a light outline, drawn for a sliced image.
#include "engine/core/Image.h"

namespace content {

eng::Image missionCardPicture(int width, int height);
// Pixels at each edge that a sliced image keeps unstretched.
inline constexpr int kMissionCardBorder = 22;

}  // namespace content
