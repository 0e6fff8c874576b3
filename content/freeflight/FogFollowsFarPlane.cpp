#include "content/freeflight/FogFollowsFarPlane.h"

#include "engine/render/Camera.h"
#include "engine/render/RenderSettings.h"

namespace content {

void FogFollowsFarPlane::LateUpdate() {
    const eng::Camera* cam = eng::Camera::main();
    if (!cam || cam->farClipPlane == applied_) return;
    applied_ = cam->farClipPlane;
    eng::RenderSettings& rs = eng::RenderSettings::current();
    rs.fog = true;
    rs.fogMode = eng::FogMode::Linear;
    rs.fogEndDistance = applied_ * 0.98f;
    rs.fogStartDistance = applied_ * startFraction;
}

}  // namespace content
