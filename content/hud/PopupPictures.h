#pragma once
// Pictures of the HUD's retained-UI pieces (the bonus popup, the achievement
// celebration, the empty-tank notice), drawn in code.
#include "engine/core/Image.h"
#include "engine/core/Math.h"

namespace content::PopupPictures {

// A glass panel with a coloured rim, meant to be nine-sliced with kPanelBorder.
eng::Image panel(const eng::Color& rim, int size = 96);
inline constexpr int kPanelBorder = 32;
// A pill-shaped button face in a vertical gradient, nine-sliced with kButtonBorder.
eng::Image button(const eng::Color& top, const eng::Color& bottom, int width = 160, int height = 64);
inline constexpr int kButtonBorder = 28;
// A gold star with a soft glow.
eng::Image starIcon(int size = 128);
// A gold trophy cup.
eng::Image trophyIcon(int size = 160);
// A fuel pump on an empty gauge, in warning red.
eng::Image emptyTankIcon(int size = 96);

}  // namespace content::PopupPictures
