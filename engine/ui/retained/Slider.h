#pragma once
// A value between min and max, set by pressing or dragging along the track.
// The fill's right anchor and the handle's anchors follow the value (the
// track is the handle's parent, else the fill's parent, else the slider).
#include "engine/ui/retained/RectTransform.h"
#include "engine/ui/retained/Selectable.h"
#include "engine/ui/retained/UiEvent.h"

namespace eng::ui {

enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

class Slider final : public Selectable {
public:
    float minValue = 0;
    float maxValue = 1;
    bool wholeNumbers = false;
    SliderDirection direction = SliderDirection::LeftToRight;
    Ref<RectTransform> fillRect;
    Ref<RectTransform> handleRect;
    UiEvent<float> onValueChanged;

    float value() const { return value_; }
    // Clamped to min..max (rounded with wholeNumbers); notifies when it changes.
    void setValue(float v);
    void SetValueWithoutNotify(float v);
    float normalizedValue() const;
    void setNormalizedValue(float n) { setValue(minValue + (maxValue - minValue) * n); }

    void Awake() override { updateVisuals(); }
    void pointerDown(const PointerData& p) override;
    bool takesDrag() const override { return true; }
    void drag(const PointerData& p) override;

private:
    float clampValue(float v) const;
    void updateVisuals();
    void setFromPointer(Vec2 screenPoint);
    float value_ = 0;
};

}  // namespace eng::ui
