#pragma once
// A picture on a canvas: a sprite (or a plain colour without one), shown
// whole, nine-sliced, or filled to a fraction (progress bars and timers).
#include <memory>

#include "engine/ui/retained/Graphic.h"
#include "engine/ui/retained/Sprite.h"

namespace eng::ui {

enum class ImageType { Simple, Sliced, Filled };
// Origins: Horizontal 0 left, 1 right; Vertical 0 bottom, 1 top;
// Radial360 0 bottom, 1 right, 2 top, 3 left.
enum class FillMethod { Horizontal, Vertical, Radial360 };

class Image final : public Graphic {
public:
    std::shared_ptr<Sprite> sprite;
    ImageType type = ImageType::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    int fillOrigin = 0;
    float fillAmount = 1;  // 0..1, clamped when drawn
    bool fillClockwise = true;
    bool preserveAspect = false;

    void draw(DrawContext& ctx, const Rect& screenRect) override;

private:
    void drawSliced(DrawContext& ctx, const Rect& r, const Rect& uv, const Color& c);
    void drawFilled(DrawContext& ctx, const Rect& r, const Rect& uv, const Color& c);
    void drawRadial(DrawContext& ctx, const Rect& r, const Rect& uv, const Color& c, float amount);
};

}  // namespace eng::ui
