#pragma once
// A vertically (or horizontally) scrolling view: its own rectangle is the
// viewport, which clips everything below it; `content` moves under it by
// dragging or the mouse wheel and is kept inside the viewport's edges. Presses
// on controls inside still reach them; a drag past a few pixels turns into
// scrolling and the pressed control does not click.
#include "engine/scene/Behaviour.h"
#include "engine/scene/Object.h"
#include "engine/ui/retained/PointerHandler.h"
#include "engine/ui/retained/RectTransform.h"

namespace eng::ui {

class ScrollList final : public Behaviour, public PointerHandler {
public:
    Ref<RectTransform> content;
    bool vertical = true;
    bool horizontal = false;
    float scrollSensitivity = 30;  // canvas units per wheel step

    // Moves the content by canvas units (positive y: content moves up), then clamps.
    void scrollBy(Vec2 canvasUnits);
    // 1 at the top, 0 at the bottom (1 when everything fits).
    float verticalNormalizedPosition() const;
    void setVerticalNormalizedPosition(float v);

    bool takesDrag() const override { return true; }
    void drag(const PointerData& p) override;
    void scrollWheel(float delta) override { scrollBy({0, -delta * scrollSensitivity}); }

private:
    void clampContent();
};

}  // namespace eng::ui
