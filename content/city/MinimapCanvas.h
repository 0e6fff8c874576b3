#pragma once
// Filled shapes on an RGBA picture in world coordinates: the few primitives
// the minimap needs, with coverage-based edges so thin roads stay smooth.
#include "engine/core/Image.h"
#include "engine/core/Math.h"

namespace city {

class MinimapCanvas {
public:
    MinimapCanvas(eng::Image& image, float worldHalfSize);

    eng::Vec2 toPixel(float x, float z) const;
    eng::Vec2 toWorld(float px, float py) const;

    // A segment of the given width in metres, never thinner than minPixels.
    void line(const eng::Vec3& a, const eng::Vec3& b, float widthMetres, const eng::Color& c, float minPixels = 1.f);
    // A rectangle turned by yaw (degrees), centre and half sizes in metres.
    void box(const eng::Vec3& center, float halfX, float halfZ, float yawDegrees, const eng::Color& c);
    void disc(const eng::Vec3& center, float radiusMetres, const eng::Color& c, float minPixels = 1.f);
    void blend(int x, int y, const eng::Color& c, float coverage);

private:
    eng::Image& image_;
    float half_, scale_;  // pixels per metre
};

}  // namespace city
