#include "engine/ui/retained/ScrollList.h"

#include <algorithm>

#include "engine/scene/GameObject.h"
#include "engine/ui/retained/Canvas.h"

namespace eng::ui {

namespace {
float scaleFactorOf(const RectTransform* rt) {
    const Canvas* c = rt ? rt->rootCanvas() : nullptr;
    return c ? c->effectiveScaleFactor() : 1.f;
}
}  // namespace

void ScrollList::drag(const PointerData& p) {
    const float sf = scaleFactorOf(GetComponent<RectTransform>());
    // Screen y runs down, canvas y up: dragging up moves the content up.
    scrollBy({horizontal ? p.delta.x / sf : 0.f, vertical ? -p.delta.y / sf : 0.f});
}

void ScrollList::scrollBy(Vec2 d) {
    RectTransform* c = content.get();
    if (!c) return;
    if (!horizontal) d.x = 0;
    if (!vertical) d.y = 0;
    c->anchoredPosition += d;
    clampContent();
}

void ScrollList::clampContent() {
    RectTransform* c = content.get();
    const RectTransform* view = GetComponent<RectTransform>();
    if (!c || !view) return;
    const Rect cr = c->canvasRect(), vr = view->canvasRect();
    Vec2 fix{0, 0};
    if (vertical) {
        if (cr.height <= vr.height) fix.y = vr.yMax() - cr.yMax();  // fits: stick to the top
        else if (cr.yMax() < vr.yMax()) fix.y = vr.yMax() - cr.yMax();
        else if (cr.yMin() > vr.yMin()) fix.y = vr.yMin() - cr.yMin();
    }
    if (horizontal) {
        if (cr.width <= vr.width) fix.x = vr.xMin() - cr.xMin();
        else if (cr.xMin() > vr.xMin()) fix.x = vr.xMin() - cr.xMin();
        else if (cr.xMax() < vr.xMax()) fix.x = vr.xMax() - cr.xMax();
    }
    c->anchoredPosition += fix;
}

float ScrollList::verticalNormalizedPosition() const {
    const RectTransform* c = content.get();
    const RectTransform* view = GetComponent<RectTransform>();
    if (!c || !view) return 1;
    const Rect cr = c->canvasRect(), vr = view->canvasRect();
    const float range = cr.height - vr.height;
    if (range <= 0) return 1;
    return std::clamp((vr.yMin() - cr.yMin()) / range, 0.f, 1.f);
}

void ScrollList::setVerticalNormalizedPosition(float v) {
    RectTransform* c = content.get();
    const RectTransform* view = GetComponent<RectTransform>();
    if (!c || !view) return;
    const Rect cr = c->canvasRect(), vr = view->canvasRect();
    const float range = cr.height - vr.height;
    if (range <= 0) return clampContent();
    const float wantBottom = vr.yMin() - std::clamp(v, 0.f, 1.f) * range;
    c->anchoredPosition.y += wantBottom - cr.yMin();
}

}  // namespace eng::ui
