#pragma once
// What a UI component implements to take pointers. The top-most raycast
// target under a press is found first; the press then goes to the nearest
// handler on it or above it in the hierarchy. An element without a handler
// above it still blocks what lies below (a panel catches clicks).
#include "engine/core/Math.h"

namespace eng::ui {

struct PointerData {
    int pointerId = 0;
    Vec2 position{0, 0};       // screen pixels, top-left origin
    Vec2 pressPosition{0, 0};
    Vec2 delta{0, 0};          // since the previous event of this pointer
};

class PointerHandler {
public:
    virtual ~PointerHandler() = default;
    virtual void pointerDown(const PointerData&) {}
    virtual void pointerUp(const PointerData&) {}
    // Released over the element it was pressed on, without dragging away.
    virtual void pointerClick(const PointerData&) {}
    // True: drags go to this element (a slider); false: to a scroll list above it.
    virtual bool takesDrag() const { return false; }
    virtual void drag(const PointerData&) {}
    virtual void scrollWheel(float delta) {}
    virtual void hoverChanged(bool inside) {}
};

}  // namespace eng::ui
