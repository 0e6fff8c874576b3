#pragma once
// The garage's pictures, drawn in code: white shapes the panels and buttons
// tint, icons, page dots, the colour wheel, the decals and the brush cursor.
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Texture.h"
#include "engine/ui/retained/Sprite.h"

namespace content::garagepictures {

inline constexpr int kWheelSize = 256;
inline constexpr int kDecalSize = 128;

// A white rounded box, sliced: panels and buttons tint it.
std::shared_ptr<eng::ui::Sprite> roundedBox();
// A white rounded outline, sliced: selection frames.
std::shared_ptr<eng::ui::Sprite> roundedFrame();
std::shared_ptr<eng::ui::Sprite> coin();
std::shared_ptr<eng::ui::Sprite> padlock();
std::shared_ptr<eng::ui::Sprite> clock();
std::shared_ptr<eng::ui::Sprite> arrow(bool right);
std::shared_ptr<eng::ui::Sprite> dot(bool on);
// A white disc: colour swatches tint it.
std::shared_ptr<eng::ui::Sprite> disc();
// The hue and saturation wheel; its texture keeps its pixels for picking.
std::shared_ptr<eng::ui::Sprite> colourWheel();
std::shared_ptr<eng::ui::Sprite> wheelMarker();
// A rim seen from the side, in the tyre style's colours.
std::shared_ptr<eng::ui::Sprite> rimIcon(int spokes, const eng::Color& rim, const eng::Color& accent);
// The decals, in list order (twelve).
const std::vector<std::shared_ptr<eng::ui::Sprite>>& decals();
// The ring that follows the finger while brushing.
std::shared_ptr<eng::ui::Sprite> brushCursor();
// A soft round dab: the brush stamp, tinted by its colour.
std::shared_ptr<eng::Texture> softDab();

}  // namespace content::garagepictures
