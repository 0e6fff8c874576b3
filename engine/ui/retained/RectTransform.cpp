#include "engine/ui/retained/RectTransform.h"

#include "engine/core/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/retained/Canvas.h"

namespace eng::ui {

namespace {

Vec2 scaleOf(const GameObject* g) {
    const Vec3& s = g->transform().localScale();
    return {s.x, s.y};
}

// The placement of object `g` (which may lack a rect transform), found by
// walking up to the root canvas. Hierarchies are shallow; no cache to keep.
Placement placementOf(const GameObject* g, float& scaleFactor) {
    if (auto* canvas = g->GetComponent<Canvas>(); canvas && canvas->isRootCanvas()) {
        scaleFactor = canvas->effectiveScaleFactor();
        return RectTransform::rootPlacement(canvas->size());
    }
    const Transform* parentT = g->transform().parent();
    Placement parent;
    if (parentT) {
        parent = placementOf(parentT->gameObject(), scaleFactor);
    } else {
        // Not under a canvas: the screen in pixels stands in for one.
        scaleFactor = 1;
        parent = RectTransform::rootPlacement({float(Screen::width()), float(Screen::height())});
    }
    if (auto* rt = g->GetComponent<RectTransform>()) return RectTransform::placeIn(parent, *rt, scaleOf(g));
    return parent;
}

}  // namespace

Placement RectTransform::rootPlacement(Vec2 size) {
    Placement p;
    p.local = {-size.x * 0.5f, -size.y * 0.5f, size.x, size.y};
    p.origin = size * 0.5f;
    return p;
}

Placement RectTransform::placeIn(const Placement& parent, const RectTransform& c, Vec2 localScale) {
    const Rect& pr = parent.local;
    const Vec2 aMin{pr.x + c.anchorMin.x * pr.width, pr.y + c.anchorMin.y * pr.height};
    const Vec2 aMax{pr.x + c.anchorMax.x * pr.width, pr.y + c.anchorMax.y * pr.height};
    const Vec2 size = (aMax - aMin) + c.sizeDelta;
    const Vec2 pivotInParent = aMin + (aMax - aMin) * c.pivot + c.anchoredPosition;
    Placement p;
    p.local = {-c.pivot.x * size.x, -c.pivot.y * size.y, size.x, size.y};
    p.origin = parent.origin + pivotInParent * parent.scale;
    p.scale = parent.scale * localScale;
    return p;
}

Rect RectTransform::canvasToScreen(const Rect& r, float scaleFactor, float screenHeight) {
    // Negative scales flip the rectangle; keep it with a positive size.
    Rect n = r;
    if (n.width < 0) n = {n.x + n.width, n.y, -n.width, n.height};
    if (n.height < 0) n = {n.x, n.y + n.height, n.width, -n.height};
    return {n.x * scaleFactor, screenHeight - (n.y + n.height) * scaleFactor, n.width * scaleFactor, n.height * scaleFactor};
}

Placement RectTransform::placement() const {
    float sf = 1;
    return placementOf(gameObject(), sf);
}

Rect RectTransform::canvasRect() const {
    Placement p = placement();
    return p.toCanvas(p.local);
}

Rect RectTransform::screenRect() const {
    float sf = 1;
    Placement p = placementOf(gameObject(), sf);
    return canvasToScreen(p.toCanvas(p.local), sf, float(Screen::height()));
}

Canvas* RectTransform::rootCanvas() const {
    Canvas* found = nullptr;
    for (const Transform* t = &gameObject()->transform(); t; t = t->parent())
        if (auto* c = t->gameObject()->GetComponent<Canvas>()) found = c;
    return found;
}

RectTransform* RectTransform::parentRect() const {
    for (const Transform* t = gameObject()->transform().parent(); t; t = t->parent())
        if (auto* rt = t->gameObject()->GetComponent<RectTransform>()) return rt;
    return nullptr;
}

Vec2 RectTransform::screenToLocal(Vec2 screenBottomLeft) const {
    float sf = 1;
    Placement p = placementOf(gameObject(), sf);
    const Vec2 canvasPoint = screenBottomLeft / sf;
    const Vec2 s{p.scale.x != 0 ? p.scale.x : 1.f, p.scale.y != 0 ? p.scale.y : 1.f};
    return (canvasPoint - p.origin) / s;
}

void RectTransform::stretchToParent() {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    anchoredPosition = {0, 0};
    sizeDelta = {0, 0};
}

}  // namespace eng::ui
