#pragma once
// The colour wheel of the workshop: a press or a drag on it picks the colour
// under the finger (kept just inside the rim when the finger strays outside)
// and moves the marker there.
#include "engine/core/Math.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/retained/Canvas.h"
#include "engine/ui/retained/Image.h"
#include "engine/ui/retained/PointerHandler.h"
#include "engine/ui/retained/RectTransform.h"

class PaintMenu;

class ColorPicker : public eng::Behaviour, public eng::ui::PointerHandler {
public:
    static constexpr float kRimFraction = 0.98f;

    bool isSelecting = false;
    eng::Ref<eng::ui::RectTransform> pickerObj;  // the marker, a child of the wheel
    eng::Ref<PaintMenu> myPaintMenu;
    eng::Ref<eng::ui::Image> imgColorPick;
    eng::Ref<eng::ui::RectTransform> thisRect;
    eng::Vec3 sizeColorPickBigDIV2{0};
    eng::Ref<eng::ui::Canvas> myCanvas;

    void Start() override;
    void OnClickDown(eng::Vec2 screenPointBottomLeft);
    void OnClickUp() { isSelecting = false; }
    // Picks the colour under a screen point (pixels, origin bottom-left); returns it.
    eng::Color OnGetColor(eng::Vec2 screenPointBottomLeft);

    void pointerDown(const eng::ui::PointerData& p) override;
    void pointerUp(const eng::ui::PointerData&) override { OnClickUp(); }
    bool takesDrag() const override { return true; }
    void drag(const eng::ui::PointerData& p) override;

private:
    static eng::Vec2 bottomLeft(const eng::ui::PointerData& p);
};
