#pragma once
// A view into the loaded scenes. Every enabled camera is drawn each frame in
// order of `depth` (lowest first) into its viewport, a rectangle in 0..1 of
// the screen with the origin bottom-left.
#include <array>
#include <memory>

#include "engine/core/Math.h"
#include "engine/render/EnabledList.h"
#include "engine/render/RenderTexture.h"
#include "engine/scene/Behaviour.h"

namespace eng {

enum class CameraClear { Skybox, SolidColor, DepthOnly, Nothing };

struct ViewportRect {
    float x = 0, y = 0, width = 1, height = 1;
};

class Camera final : public Behaviour {
public:
    ~Camera() override { EnabledList<Camera>::remove(this); }

    bool orthographic = false;
    float fieldOfView = 60.f;       // vertical, degrees
    float orthographicSize = 5.f;   // half the view height in metres
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.f;
    ViewportRect rect;
    CameraClear clearFlags = CameraClear::Skybox;
    Color backgroundColor{0.19f, 0.3f, 0.47f, 1.f};
    float depth = 0.f;
    unsigned cullingMask = 0xFFFFFFFFu;
    // Per layer: objects farther than this are not drawn (0: use the far plane).
    std::array<float, 32> layerCullDistances{};
    // Measure cull distances from the camera position (a sphere) rather than
    // along the view axis, so turning on the spot does not pop objects.
    bool layerCullSpherical = true;
    // Draw into this picture instead of the screen (drawn before screen cameras).
    std::shared_ptr<RenderTexture> targetTexture;
    // The cheaper lighting path: sun and ambient only, no highlights or reflections.
    bool vertexLit = false;

    // Matrices for a target of `aspect` (width / height) of this camera's viewport.
    Mat4 viewMatrix() const;
    Mat4 projectionMatrix(float aspect) const;
    float aspect() const;  // of the viewport on its target (eng::Screen or targetTexture)
    Vec2 targetSize() const;  // pixels of the screen or of targetTexture

    // Target pixels with the origin bottom-left; z is the distance along the view axis.
    Vec3 worldToScreenPoint(const Vec3& world) const;
    // Ray through a screen pixel (origin bottom-left): origin and unit direction.
    void screenPointToRay(const Vec2& pixel, Vec3& origin, Vec3& direction) const;

    static Camera* main();  // the enabled camera tagged "MainCamera", else the first one
    static const std::vector<Camera*>& allEnabled() { return EnabledList<Camera>::all(); }

    void OnEnable() override { EnabledList<Camera>::add(this); }
    void OnDisable() override { EnabledList<Camera>::remove(this); }
};

}  // namespace eng
