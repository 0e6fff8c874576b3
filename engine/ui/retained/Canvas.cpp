#include "engine/ui/retained/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/scene/GameObject.h"

namespace eng::ui {

namespace {
std::vector<Canvas*>& registry() {
    static std::vector<Canvas*> list;
    return list;
}
}  // namespace

Canvas::Canvas() { registry().push_back(this); }

Canvas::~Canvas() {
    auto& r = registry();
    r.erase(std::remove(r.begin(), r.end(), this), r.end());
}

const std::vector<Canvas*>& Canvas::all() { return registry(); }

float Canvas::scaleForReference(Vec2 screen, Vec2 reference, float match) {
    if (reference.x <= 0 || reference.y <= 0 || screen.x <= 0 || screen.y <= 0) return 1;
    const float m = std::clamp(match, 0.f, 1.f);
    const float logWidth = std::log2(screen.x / reference.x), logHeight = std::log2(screen.y / reference.y);
    return std::exp2(logWidth + (logHeight - logWidth) * m);
}

float Canvas::effectiveScaleFactor() const {
    if (referenceResolution.x > 0 && referenceResolution.y > 0) {
        const Vec2 screen{float(Screen::width()), float(Screen::height())};
        if (fitReference)
            return std::min(scaleForReference(screen, referenceResolution, 0), scaleForReference(screen, referenceResolution, 1));
        return scaleForReference(screen, referenceResolution, matchWidthOrHeight);
    }
    if (scaleFactor > 0 && std::isfinite(scaleFactor)) return scaleFactor;
    if (!reportedScale_) logLine("Canvas: scale factor " + std::to_string(scaleFactor) + " on " + gameObject()->name + " read as 1");
    reportedScale_ = true;
    return 1;
}

Vec2 Canvas::size() const {
    const float sf = effectiveScaleFactor();
    return {float(Screen::width()) / sf, float(Screen::height()) / sf};
}

bool Canvas::isRootCanvas() const {
    for (const Transform* t = gameObject()->transform().parent(); t; t = t->parent())
        if (t->gameObject()->GetComponent<Canvas>()) return false;
    return true;
}

}  // namespace eng::ui
