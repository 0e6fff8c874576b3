#include "engine/render/BlobShadow.h"

#include "engine/scene/GameObject.h"

namespace eng {

BlobShadow::Placement BlobShadow::place() const {
    Vec3 from = transform().TransformPoint(offset);
    Placement p{Vec3(from.x, groundHeight, from.z), vec::up, 0.f, false};
    if (probe && !probe(from, p.point, p.normal)) return p;
    float height = from.y - p.point.y;
    if (height < -0.5f || height > maxHeight || maxHeight <= 0.f) return p;
    p.alpha = opacity * (1.f - std::max(0.f, height) / maxHeight);
    p.visible = p.alpha > 0.004f;
    if (glm::length(p.normal) < 1e-6f) p.normal = vec::up;
    p.normal = glm::normalize(p.normal);
    return p;
}

}  // namespace eng
