#pragma once
// Appends textured, coloured geometry to a 2D draw list, merging into the
// previous command whenever texture, clip and blending agree, so a panel of
// text and pictures becomes a few draw calls. Optionally maps every corner
// through a 2D transform (the immediate-mode GUI matrix).
#include <memory>

#include "engine/core/Math.h"
#include "engine/render/DrawList2D.h"
#include "engine/ui/Rect.h"
#include "engine/ui/text/TextLayout.h"

namespace eng {

// Distances in from each edge of a rectangle.
struct Insets {
    float left = 0, right = 0, top = 0, bottom = 0;
};

struct ClipRect {
    bool enabled = false;
    Rect rect;  // screen pixels, y down
    bool operator==(const ClipRect&) const = default;
};

class OverlayWriter {
public:
    explicit OverlayWriter(DrawList2D& list) : list_(&list) {}

    void setClip(const ClipRect& clip) { clip_ = clip; }
    const ClipRect& clip() const { return clip_; }
    void setAdditive(bool on) { additive_ = on; }
    // A transform applied to all positions; identity by default.
    void setTransform(const Mat4& m);
    void clearTransform() { transformed_ = false; }

    // Corners top-left, top-right, bottom-right, bottom-left.
    void quad(const std::shared_ptr<const Texture>& tex, const Vec2 pos[4], const Vec2 uv[4], const Color& c);
    // uv is the texture rectangle in normalised coordinates, v down (row 0 first).
    void rect(const std::shared_ptr<const Texture>& tex, const Rect& r, const Rect& uv, const Color& c);
    void solid(const Rect& r, const Color& c) { rect(nullptr, r, {0, 0, 1, 1}, c); }
    // A picture in nine parts: corners keep their size, edges and middle
    // stretch. `border` is in pixels on screen, `uvBorder` in fractions of uv.
    void nineSlice(const std::shared_ptr<const Texture>& tex, const Rect& r, const Rect& uv, const Insets& border,
                   const Insets& uvBorder, const Color& c);
    // A triangle fan around pos[0] (radial fills).
    void fan(const std::shared_ptr<const Texture>& tex, const Vec2* pos, const Vec2* uv, int count, const Color& c);
    // Draws laid-out text with its top-left box corner at `origin`, tinted.
    void text(const TextLayout& layout, Vec2 origin, const Color& tint);
    // The same glyphs in one colour, ignoring rich-text colours (shadows, outlines).
    void textSilhouette(const TextLayout& layout, Vec2 origin, const Color& color);

    DrawList2D& list() { return *list_; }

private:
    DrawCmd2D& command(const std::shared_ptr<const Texture>& tex);
    Vec2 map(Vec2 p) const;

    DrawList2D* list_;
    ClipRect clip_;
    bool additive_ = false;
    bool transformed_ = false;
    Mat4 transform_{1.f};
};

// Copies every command of `src` onto the end of `dst`.
void appendDrawList(DrawList2D& dst, const DrawList2D& src);

Color multiply(const Color& a, const Color& b);

}  // namespace eng
