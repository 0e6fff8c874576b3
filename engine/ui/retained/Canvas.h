#pragma once
// The root of a retained-UI tree, covering the screen. Its units are screen
// pixels divided by the scale factor, so a canvas laid out for 800 x 480 units
// fills a 1920 x 1080 screen at a scale factor of 2.25 (height-matched).
// Canvases draw in ascending sort order (ties: creation order); higher is on
// top and receives pointers first. A reference resolution makes the scale
// factor follow the screen size.
#include <vector>

#include "engine/scene/Behaviour.h"
#include "engine/core/Math.h"

namespace eng::ui {

class Canvas final : public Behaviour {
public:
    Canvas();
    ~Canvas() override;

    float scaleFactor = 1;
    int sortingOrder = 0;
    // When set (both above 0), the scale factor follows the screen instead:
    // the reference size is scaled to the screen, matching its width (0),
    // its height (1) or a blend between, on a log scale.
    Vec2 referenceResolution{0, 0};
    float matchWidthOrHeight = 0;
    // With a reference size: scale so the whole reference fits on the screen
    // (the smaller of the width and height scales) instead of the blend.
    bool fitReference = false;

    static float scaleForReference(Vec2 screen, Vec2 reference, float match);

    // Scale factor in use: non-positive or non-finite values read as 1, logged once.
    float effectiveScaleFactor() const;
    // Size in canvas units.
    Vec2 size() const;
    // False when a canvas above it in the hierarchy draws it.
    bool isRootCanvas() const;

    // Every live canvas, in creation order.
    static const std::vector<Canvas*>& all();

private:
    mutable bool reportedScale_ = false;
};

// Fades and disables a whole subtree at once.
class CanvasGroup final : public Behaviour {
public:
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
};

}  // namespace eng::ui
