#include "game/ui/ResponseCurve.h"

#include <algorithm>
#include <cmath>

ResponseCurve::ResponseCurve(std::initializer_list<eng::Vec2> keys) : keys_(keys) {
    std::sort(keys_.begin(), keys_.end(), [](const eng::Vec2& a, const eng::Vec2& b) { return a.x < b.x; });
}

float ResponseCurve::Evaluate(float x) const {
    if (keys_.empty() || !std::isfinite(x)) return keys_.empty() ? 0.f : keys_.front().y;
    if (x <= keys_.front().x) return keys_.front().y;
    if (x >= keys_.back().x) return keys_.back().y;
    auto hi = std::upper_bound(keys_.begin(), keys_.end(), x, [](float v, const eng::Vec2& k) { return v < k.x; });
    auto lo = hi - 1;
    const float span = hi->x - lo->x;
    if (span <= 0.f) return hi->y;
    return lo->y + (hi->y - lo->y) * ((x - lo->x) / span);
}
