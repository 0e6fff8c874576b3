#pragma once
// Where a UI element sits inside its parent: anchors (fractions of the
// parent's rectangle), a pivot (fraction of its own), the pivot's offset from
// the anchor point, and the size beyond the anchored span. Canvas units, y
// up, origin at the bottom-left, as UI layout code is written against. The
// engine Transform stays the parent chain; its local scale scales the element
// about its pivot. Objects between two rect transforms without one pass the
// parent's rectangle through.
#include "engine/scene/Component.h"
#include "engine/ui/Rect.h"

namespace eng::ui {

class Canvas;

// Maps an element's local coordinates (relative to its pivot) to canvas units.
struct Placement {
    Rect local;             // the element's rectangle in its own coordinates
    Vec2 origin{0, 0};      // canvas position of the local origin (the pivot)
    Vec2 scale{1, 1};
    Rect toCanvas(const Rect& r) const {
        return {origin.x + r.x * scale.x, origin.y + r.y * scale.y, r.width * scale.x, r.height * scale.y};
    }
};

class RectTransform final : public Component {
public:
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 anchoredPosition{0, 0};
    Vec2 sizeDelta{100, 100};

    // The element's rectangle relative to its pivot, canvas units.
    Rect rect() const { return placement().local; }
    // In the root canvas's units, origin bottom-left, y up.
    Rect canvasRect() const;
    // In screen pixels, origin top-left, y down: what is drawn and hit.
    Rect screenRect() const;
    Placement placement() const;
    Canvas* rootCanvas() const;
    RectTransform* parentRect() const;

    // A screen point (pixels, origin bottom-left, as touches report it) in
    // this element's local coordinates.
    Vec2 screenToLocal(Vec2 screenBottomLeft) const;
    bool containsScreenPoint(Vec2 screenTopLeft) const { return screenRect().contains(screenTopLeft); }

    // Fills the parent (anchors 0..1, no offsets).
    void stretchToParent();
    void setAnchors(Vec2 min, Vec2 max) {
        anchorMin = min;
        anchorMax = max;
    }

    // Solves a child's placement inside its parent's placement.
    static Placement placeIn(const Placement& parent, const RectTransform& child, Vec2 localScale);
    // The placement of a root canvas of `size` units.
    static Placement rootPlacement(Vec2 size);
    // Converts canvas units to screen pixels for a canvas.
    static Rect canvasToScreen(const Rect& canvasRect, float scaleFactor, float screenHeight);
};

}  // namespace eng::ui
