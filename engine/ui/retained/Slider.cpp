#include "engine/ui/retained/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/GameObject.h"

namespace eng::ui {

float Slider::clampValue(float v) const {
    const float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    if (!std::isfinite(v)) v = lo;
    v = std::clamp(v, lo, hi);
    return wholeNumbers ? std::round(v) : v;
}

float Slider::normalizedValue() const {
    if (maxValue == minValue) return 0;
    return std::clamp((value_ - minValue) / (maxValue - minValue), 0.f, 1.f);
}

void Slider::SetValueWithoutNotify(float v) {
    value_ = clampValue(v);
    updateVisuals();
}

void Slider::setValue(float v) {
    const float before = value_;
    SetValueWithoutNotify(v);
    if (value_ != before) onValueChanged.Invoke(value_);
}

void Slider::updateVisuals() {
    const float n = normalizedValue();
    const bool horizontal = direction == SliderDirection::LeftToRight || direction == SliderDirection::RightToLeft;
    const bool reversed = direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom;
    const int axis = horizontal ? 0 : 1;
    if (RectTransform* fill = fillRect.get()) {
        Vec2 mn = fill->anchorMin, mx = fill->anchorMax;
        mn[axis] = reversed ? 1 - n : 0;
        mx[axis] = reversed ? 1 : n;
        fill->setAnchors(mn, mx);
    }
    if (RectTransform* handle = handleRect.get()) {
        Vec2 mn = handle->anchorMin, mx = handle->anchorMax;
        mn[axis] = mx[axis] = reversed ? 1 - n : n;
        handle->setAnchors(mn, mx);
    }
}

void Slider::setFromPointer(Vec2 p) {
    RectTransform* track = nullptr;
    if (RectTransform* h = handleRect.get()) track = h->parentRect();
    if (!track)
        if (RectTransform* f = fillRect.get()) track = f->parentRect();
    if (!track) track = GetComponent<RectTransform>();
    if (!track) return;
    const Rect r = track->screenRect();
    float n = 0;
    switch (direction) {
        case SliderDirection::LeftToRight: n = r.width > 0 ? (p.x - r.x) / r.width : 0; break;
        case SliderDirection::RightToLeft: n = r.width > 0 ? (r.xMax() - p.x) / r.width : 0; break;
        case SliderDirection::BottomToTop: n = r.height > 0 ? (r.yMax() - p.y) / r.height : 0; break;
        case SliderDirection::TopToBottom: n = r.height > 0 ? (p.y - r.y) / r.height : 0; break;
    }
    setNormalizedValue(std::clamp(n, 0.f, 1.f));
}

void Slider::pointerDown(const PointerData& p) {
    Selectable::pointerDown(p);
    if (IsInteractable()) setFromPointer(p.position);
}

void Slider::drag(const PointerData& p) {
    if (IsInteractable()) setFromPointer(p.position);
}

}  // namespace eng::ui
