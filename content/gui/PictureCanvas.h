#pragma once
// A small RGBA raster for drawing the control pictures in code: anti-aliased
// shapes from signed distances, composited with "over". Coordinates are
// pixels with the origin at the top-left, like the pictures' rows.
#include <functional>

#include "engine/core/Image.h"
#include "engine/core/Math.h"

namespace content {

class PictureCanvas {
public:
    explicit PictureCanvas(int size) : PictureCanvas(size, size) {}
    PictureCanvas(int width, int height);

    int width() const { return image_.width; }
    int height() const { return image_.height; }

    // Paints every pixel whose signed distance (negative inside) says it is
    // covered, with a colour that may vary over the picture.
    using Distance = std::function<float(eng::Vec2)>;
    using Paint = std::function<eng::Color(eng::Vec2)>;
    void fill(const Distance& shape, const Paint& paint);
    void fill(const Distance& shape, const eng::Color& c) {
        fill(shape, [c](eng::Vec2) { return c; });
    }
    // A line of `width` pixels along the shape's outline.
    void stroke(const Distance& shape, float width, const eng::Color& c);

    eng::Image take() { return std::move(image_); }

    // Shapes.
    static Distance roundRect(eng::Vec2 min, eng::Vec2 max, float radius);
    static Distance circle(eng::Vec2 centre, float radius);
    static Distance ring(eng::Vec2 centre, float radius, float thickness);
    static Distance triangle(eng::Vec2 a, eng::Vec2 b, eng::Vec2 c);
    static Distance segment(eng::Vec2 a, eng::Vec2 b, float thickness);
    static Distance unite(Distance a, Distance b);
    static Distance subtract(Distance a, Distance b);

    // A vertical gradient between two colours over [y0, y1].
    static Paint vertical(float y0, float y1, const eng::Color& top, const eng::Color& bottom);

private:
    void blend(int x, int y, const eng::Color& c, float coverage);
    eng::Image image_;
};

}  // namespace content
