#pragma once
// The cross-promotion picture a dialog shows beside itself. Its place is
// given in screen pixels (from the screen's lower-left corner, scaled by
// Config::WidthRatio by the caller); the tile may sit anywhere under the
// dialog canvas, so the place is converted to its parent's units here.
#include "engine/core/Math.h"
#include "engine/scene/GameObject.h"

namespace eng::ui {
class Image;
}

namespace crosspromo {

// Sizes and places the tile as a square, shows it and returns its picture.
// Null (and nothing shown) without a tile.
eng::ui::Image* Show(eng::GameObject* tile, float sizePixels, eng::Vec2 cornerPixels);
void Hide(eng::GameObject* tile);

}  // namespace crosspromo
