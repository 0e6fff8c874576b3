#include "engine/render/Camera.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Screen.h"
#include "engine/scene/GameObject.h"

namespace eng {

Mat4 Camera::viewMatrix() const {
    // World is left-handed (+z forward); GL looks down -z, so mirror z.
    Mat4 world = glm::translate(Mat4(1.f), transform().position()) * glm::mat4_cast(transform().rotation());
    return glm::scale(Mat4(1.f), Vec3(1, 1, -1)) * glm::inverse(world);
}

Mat4 Camera::projectionMatrix(float aspectRatio) const {
    float n = std::max(1e-4f, nearClipPlane), f = std::max(n + 1e-3f, farClipPlane);
    if (aspectRatio <= 0.f) aspectRatio = 1.f;
    if (orthographic) {
        float h = orthographicSize, w = h * aspectRatio;
        return glm::ortho(-w, w, -h, h, n, f);
    }
    return glm::perspective(glm::radians(std::clamp(fieldOfView, 1.f, 179.f)), aspectRatio, n, f);
}

Vec2 Camera::targetSize() const {
    if (targetTexture) return {float(targetTexture->width()), float(targetTexture->height())};
    return {float(Screen::width()), float(Screen::height())};
}

float Camera::aspect() const {
    Vec2 t = targetSize();
    float w = t.x * rect.width, h = t.y * rect.height;
    return h > 0.f ? w / h : 1.f;
}

Vec3 Camera::worldToScreenPoint(const Vec3& world) const {
    Vec4 view = viewMatrix() * Vec4(world, 1.f);
    Vec4 clip = projectionMatrix(aspect()) * view;
    float w = std::abs(clip.w) > 1e-6f ? clip.w : 1e-6f;
    Vec2 ndc = Vec2(clip) / w;
    Vec2 t = targetSize();
    float sw = t.x, sh = t.y;
    float px = (rect.x + rect.width * (ndc.x * 0.5f + 0.5f)) * sw;
    float py = (rect.y + rect.height * (ndc.y * 0.5f + 0.5f)) * sh;
    return {px, py, -view.z};
}

void Camera::screenPointToRay(const Vec2& pixel, Vec3& origin, Vec3& direction) const {
    Vec2 t = targetSize();
    float sw = std::max(1.f, t.x), sh = std::max(1.f, t.y);
    float nx = ((pixel.x / sw - rect.x) / std::max(1e-6f, rect.width)) * 2 - 1;
    float ny = ((pixel.y / sh - rect.y) / std::max(1e-6f, rect.height)) * 2 - 1;
    Mat4 inv = glm::inverse(projectionMatrix(aspect()) * viewMatrix());
    Vec4 a = inv * Vec4(nx, ny, -1, 1), b = inv * Vec4(nx, ny, 1, 1);
    origin = Vec3(a) / a.w;
    direction = glm::normalize(Vec3(b) / b.w - origin);
}

Camera* Camera::main() {
    const auto& all = allEnabled();
    for (Camera* c : all)
        if (c->gameObject()->CompareTag("MainCamera")) return c;
    return all.empty() ? nullptr : all.front();
}

}  // namespace eng
