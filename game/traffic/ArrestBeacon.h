#pragma once
// The on-screen pointer to the suspect: an image on its own canvas that stays
// hidden while the suspect's roof beacon is in view and, once it leaves the
// view, waits at the left or right screen edge on the side to turn to.
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/retained/Sprite.h"

namespace eng::ui {
class Canvas;
class Image;
class RectTransform;
}  // namespace eng::ui

class ArrestBeacon : public eng::Behaviour {
public:
    // Index 0: at the left edge; index 2: at the right edge (1 is never shown).
    std::vector<std::shared_ptr<eng::ui::Sprite>> alertSpriteStatus;
    eng::ui::RectTransform* thisTransform = nullptr;  // own component, lives as long as this
    eng::Ref<eng::ui::Image> alertImage;
    // 1 at first; -1 right after a new target; 0 left edge; 1 in view (image hidden); 2 right edge.
    int alertStatus = 1;
    eng::Ref<eng::GameObject> Target;  // the suspect's roof beacon
    eng::Ref<eng::ui::Canvas> canvas;  // the pointer's canvas; its own root canvas when not set
    float sizeUI2 = 0;                 // half the pointer's size, screen pixels
    eng::Vec3 currentUiPos{0, 0, 0};   // screen pixels, origin bottom-left

    void Awake() override;
    void Update() override;

    void InitSetTarget(eng::GameObject* t);
    // Showing needs a target; hiding also forgets it, so a released car is never pointed at again.
    void Show(bool yes);

    static constexpr float kPointerSize = 150.f;  // canvas units
    // The scene object the dispatcher finds it on.
    static constexpr const char* kObjectName = "SuspectPointer";

private:
    float scaleFactor() const;
    void place();
};
