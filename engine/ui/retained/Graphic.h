#pragma once
// Something a canvas draws: an image or a text. Drawn in hierarchy order
// (parents before children, siblings in order), so later ones lie on top.
#include "engine/core/Math.h"
#include "engine/scene/Behaviour.h"
#include "engine/ui/OverlayWriter.h"
#include "engine/ui/Rect.h"

namespace eng::ui {

class RectTransform;

struct DrawContext {
    OverlayWriter& writer;
    float alpha = 1;        // product of the canvas groups above
    float pixelScale = 1;   // the canvas's scale factor
};

class Graphic : public Behaviour {
public:
    Color color = Color::white();
    bool raycastTarget = true;

    RectTransform* rectTransform() const;
    // Colour as drawn: own colour, times a selectable's tint, times group alpha.
    Color drawColor(float groupAlpha) const;
    // Set by a selectable that uses this graphic as its target.
    void setTint(const Color& c) { tint_ = c; }
    const Color& tint() const { return tint_; }

    // Draws into `screenRect` (pixels, top-left origin).
    virtual void draw(DrawContext& ctx, const Rect& screenRect) = 0;

private:
    Color tint_ = Color::white();
};

}  // namespace eng::ui
