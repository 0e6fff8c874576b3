#pragma once
// A drop shadow, or an outline, under the text on the same object: the
// glyphs drawn again in one colour, offset by a distance in canvas units
// (down-right for a positive x and a negative y, as canvas y runs up).
#include "engine/core/Math.h"
#include "engine/scene/Behaviour.h"

namespace eng::ui {

class Shadow final : public Behaviour {
public:
    Color effectColor{0, 0, 0, 0.5f};
    Vec2 effectDistance{1, -1};
    bool outline = false;  // four copies around the text instead of one
};

}  // namespace eng::ui
