#pragma once
// Low-poly car geometry built in code. Lengths in metres; a car faces +z, x
// is its right, y = 0 is the ground under it at rest.
//
// A body is two side profiles (hull and cabin) extruded across the car.
// Paint layout of the body picture (v from the top), shared by every car so
// the painter and the liveries agree on it:
//   v 0.00-0.27  left flank, read from the left (nose at u 0)
//   v 0.27-0.54  right flank, read from the right (nose at u 1)
//   v 0.54-0.90  everything facing up or down, seen from above (u along the car, tail at 0)
//   v 0.90-0.98  the nose (u 0-0.5) and the tail (u 0.5-1), each read from outside
//   v 0.98-1.00  unused: the windows' texture coordinates point here, so a
//                brush that lands on glass paints nothing that shows
// Flanks run from the roof line (v at the band's top) down to the sill.
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Mesh.h"
#include "engine/render/Texture.h"

namespace content::carmesh {

namespace layout {
inline constexpr float kLeftTop = 0.f, kLeftBottom = 0.27f;
inline constexpr float kRightTop = 0.27f, kRightBottom = 0.54f;
inline constexpr float kTopTop = 0.54f, kTopBottom = 0.90f;
inline constexpr float kEndsTop = 0.90f, kEndsBottom = 0.98f;
inline constexpr eng::Vec2 kGlassUv{0.5f, 0.995f};
}  // namespace layout

// A side profile: points (z, y) from the tail's foot up the tail, over the
// top to the nose and back along the bottom, convex, extruded to ±halfWidth.
// Above `belt` the sides lean in by up to `topInset` at `roof`.
struct Profile {
    std::vector<eng::Vec2> points;
    float halfWidth = 0.9f;
    float belt = 2.f;
    float roof = 3.f;
    float topInset = 0.f;
};

struct BodyShape {
    float length = 4.7f;  // bumper to bumper; the paint layout spans it
    Profile hull;
    Profile cabin;
    // Per cabin band face (between point i and i+1): drawn as glass.
    std::vector<bool> cabinGlassBand;
    bool cabinSidesGlass = true;  // side windows; false for a panel van
    float sillHeight = 0.2f;      // lowest y the flank paint maps to
    float roofHeight() const;     // highest point of either profile
};

// True when the points make a convex loop in the order described above.
bool isConvexLoop(const std::vector<eng::Vec2>& points);

// Hull and cabin: sub-mesh 0 is paint, 1 is glass.
std::shared_ptr<eng::Mesh> body(const BodyShape& shape);

// Colours of a police livery on the paint layout above.
struct Livery {
    eng::Color upper{0.96f, 0.965f, 0.97f, 1};   // above the belt
    eng::Color lower{0.96f, 0.965f, 0.97f, 1};   // between the sill and the belt
    eng::Color sill{0.07f, 0.15f, 0.38f, 1};
    eng::Color stripe{0.08f, 0.27f, 0.75f, 1};
    float sillTop = 0.5f;                    // metres
    float stripeBottom = 0.66f, stripeTop = 0.78f;
    bool checkered = false;                  // a two-row check band instead of a plain stripe
    eng::Color check{0.98f, 0.82f, 0.1f, 1};
};
std::shared_ptr<eng::Texture> livery(const Livery& colours, const BodyShape& shape, int size = 512);

// Tyre with its rim, the same from both sides; axle along x, centred on the
// origin. Sub-mesh 0 rubber, 1 rim.
std::shared_ptr<eng::Mesh> wheel(float radius, float width);

// The police sedan (car 1), as the menu's showroom shows it.
const BodyShape& policeSedan();
std::shared_ptr<eng::Mesh> body();
std::shared_ptr<eng::Texture> livery();

}  // namespace content::carmesh
