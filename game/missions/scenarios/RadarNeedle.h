#pragma once
// The picture of a radar needle: drawn turned about its pivot by its own
// rotation about the screen normal (positive turns anticlockwise, as a UI
// rotation does), so a scenario only sets the needle's rotation.
#include <memory>

#include "engine/ui/retained/Graphic.h"
#include "engine/ui/retained/Sprite.h"

class RadarNeedle final : public eng::ui::Graphic {
public:
    std::shared_ptr<eng::ui::Sprite> sprite;  // pointing up at rotation 0; none: a plain bar

    RadarNeedle() { raycastTarget = false; }
    void draw(eng::ui::DrawContext& ctx, const eng::Rect& screenRect) override;

    // The needle's angle in degrees, as last set through its rotation.
    float angle() const;
};
