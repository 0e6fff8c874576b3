#pragma once
// Geometry shared by the touch widgets. Each widget image sits under a
// parent panel whose pivot is its lower-left corner and whose children are
// anchored there, so an image's (anchored position, size) is its rectangle
// in the parent's local coordinates, the same space touches are mapped into.
#include "engine/core/Math.h"
#include "engine/input/Touch.h"
#include "engine/ui/Rect.h"
#include "engine/ui/retained/RectTransform.h"
#include "game/core/Config.h"

namespace WidgetGeometry {

// (anchored position, size) of an element.
inline eng::Rect AnchoredRect(const eng::ui::RectTransform& r) {
    return {r.anchoredPosition.x, r.anchoredPosition.y, r.sizeDelta.x, r.sizeDelta.y};
}

// A touch (pixels, origin bottom-left) in the parent's local coordinates;
// without a parent the pixels themselves.
inline eng::Vec2 ToParentLocal(const eng::ui::RectTransform* parent, eng::Vec2 screenBottomLeft) {
    return parent ? parent->screenToLocal(screenBottomLeft) : screenBottomLeft;
}

// Inclusive on all edges: a finger on the border line belongs to the widget.
inline bool Contains(const eng::Rect& r, eng::Vec2 p) {
    return p.x >= r.x && p.x <= r.x + r.width && p.y >= r.y && p.y <= r.y + r.height;
}

inline bool IsHeld(eng::TouchPhase p) { return p == eng::TouchPhase::Moved || p == eng::TouchPhase::Stationary; }

// One touch against a widget's finger. A finger that begins inside takes the
// widget over (touchDown), even from one still down; the tracked finger gives
// touchMove while held and touchUp once lifted (or when its id begins again outside).
// False when the touch belongs to another finger and changes nothing.
inline bool TrackFinger(const eng::Touch& touch, bool inside, int& status, int& lastFingerId) {
    if (touch.phase == eng::TouchPhase::Began && inside) {
        status = Config::touchDown;
        lastFingerId = touch.fingerId;
        return true;
    }
    if (touch.fingerId != lastFingerId) return false;
    status = IsHeld(touch.phase) ? Config::touchMove : Config::touchUp;
    return true;
}

// The image's rect transform, or null with one log line naming the widget.
eng::ui::RectTransform* StartRect(eng::Component& widget, const char* widgetName);

}  // namespace WidgetGeometry
