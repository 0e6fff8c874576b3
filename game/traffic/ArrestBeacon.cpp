/*
 * Projects the target onto the screen each frame and, while it is out of view, parks an arrow at
 * the nearer side. A target has to be set before showing, or the object stays inactive and Update
 * does not run. The screen position is tracked even while the image is hidden, so the arrow begins
 * its slide at the height where the target was last seen. The status remembers what is displayed,
 * so sprite and visibility change only on a transition.
 */
#include "game/traffic/ArrestBeacon.h"

#include <algorithm>

#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/ui/retained/Canvas.h"
#include "engine/ui/retained/Image.h"
#include "engine/ui/retained/RectTransform.h"

namespace {
constexpr int kLeftEdge = 0, kInView = 1, kRightEdge = 2, kNewTarget = -1;
constexpr float kEdgeSlide = 3.f;  // per second, towards mid-height
}  // namespace

void ArrestBeacon::Awake() {
    alertImage = GetComponent<eng::ui::Image>();
    thisTransform = GetComponent<eng::ui::RectTransform>();
    if (!canvas)
        if (eng::ui::RectTransform* rt = thisTransform) canvas = rt->rootCanvas();
    sizeUI2 = scaleFactor() * kPointerSize * 0.5f;
}

float ArrestBeacon::scaleFactor() const {
    const eng::ui::Canvas* c = canvas.get();
    return c ? c->effectiveScaleFactor() : 1.f;
}

void ArrestBeacon::InitSetTarget(eng::GameObject* t) {
    Target = t;
    // Matches none of the three display states, so the next Update that finds a camera sets the
    // image afresh.
    alertStatus = kNewTarget;
}

void ArrestBeacon::Show(bool yes) {
    if (!yes) Target.reset();
    gameObject()->SetActive(yes && Target);
}

void ArrestBeacon::Update() {
    eng::GameObject* target = Target.get();
    if (!target) return;  // released, or the car is gone: nothing to point at
    const eng::Camera* camera = eng::Camera::main();
    if (!camera) return;
    // The canvas follows the window, so the edge inset does too.
    sizeUI2 = scaleFactor() * kPointerSize * 0.5f;
    const float width = float(eng::Screen::width()), height = float(eng::Screen::height());
    const eng::Vec3 p = camera->worldToScreenPoint(target->transform().position());
    const bool inFront = p.z >= 0;
    if (inFront && p.x > 0 && p.x < width) {
        currentUiPos.x = p.x;
        currentUiPos.y = p.y;
        if (alertStatus != kInView) {
            alertStatus = kInView;
            if (eng::ui::Image* image = alertImage.get()) image->setEnabled(false);
        }
        return;
    }
    // Behind the camera the projection comes out mirrored, so the side flips.
    const bool right = inFront ? p.x > width * 0.5f : p.x <= width * 0.5f;
    // Inset by half the pointer: on a 1920-pixel-wide screen at scale 1, x is 75 or 1845.
    currentUiPos.x = right ? width - sizeUI2 : sizeUI2;
    const int edge = right ? kRightEdge : kLeftEdge;
    if (alertStatus != edge) {
        alertStatus = edge;
        if (eng::ui::Image* image = alertImage.get()) {
            // Without a sprite for this edge the image keeps the one it had.
            if (std::size_t(edge) < alertSpriteStatus.size()) image->sprite = alertSpriteStatus[std::size_t(edge)];
            image->setEnabled(true);
        }
    }
    // At dt 0.02 it covers 6% of the way: on a 1080-pixel-high screen, 940 becomes 916. The clamp
    // stops a frame longer than a third of a second from overshooting.
    currentUiPos.y += (height * 0.5f - currentUiPos.y) * std::clamp(kEdgeSlide * eng::Time::deltaTime(), 0.f, 1.f);
    place();
}

void ArrestBeacon::place() {
    eng::ui::RectTransform* rt = thisTransform;
    if (!rt) return;
    // Screen pixels from the bottom-left are canvas units times the scale, like the projection.
    const float scale = scaleFactor();
    rt->setAnchors({0, 0}, {0, 0});
    rt->anchoredPosition = {currentUiPos.x / scale, currentUiPos.y / scale};
}
