#pragma once
// Appends flat-shaded, vertex-coloured faces to a mesh. Every face states
// which way it should look, and the writer orders its corners to match, so
// builders never have to think about winding.
#include "content/city/OrientedBox.h"
#include "engine/render/Mesh.h"

namespace content {

class MeshWriter {
public:
    explicit MeshWriter(eng::Mesh& mesh) : mesh_(mesh) {}

    // Corners in order around the face (either direction); `outward` picks the front.
    void quad(const eng::Vec3& a, const eng::Vec3& b, const eng::Vec3& c, const eng::Vec3& d, const eng::Vec3& outward,
              const eng::Color& color, const eng::Vec2 (&uv)[4]);
    void quad(const eng::Vec3& a, const eng::Vec3& b, const eng::Vec3& c, const eng::Vec3& d, const eng::Vec3& outward,
              const eng::Color& color);
    void triangle(const eng::Vec3& a, const eng::Vec3& b, const eng::Vec3& c, const eng::Vec3& outward, const eng::Color& color);
    // A box turned about y; `withBottom` false leaves out the face nobody sees.
    void box(const city::OrientedBox& box, const eng::Color& color, bool withBottom = false);
    // A flat ring of `segments` around a centre, facing up.
    void disc(const eng::Vec3& center, float radius, int segments, const eng::Color& color);

private:
    void vertex(const eng::Vec3& p, const eng::Vec3& n, const eng::Color& c, const eng::Vec2& uv);
    eng::Mesh& mesh_;
};

}  // namespace content
