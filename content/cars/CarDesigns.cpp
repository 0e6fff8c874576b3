/*
 * Builds the table of player cars once, on the first call to carDesigns(), and hands out
 * references and pointers into it. Each entry starts from the header's defaults, which belong to
 * car 1, and overrides outline, paint, ratings, wheels and mass as needed. A last pass gives each
 * car its id and, for all but car 1, lifts the hull's underside before deriving colliders, lamps
 * and other fittings from the finished outline, so that order matters. handlingFor() turns a
 * design's ratings and mass into engine and steering figures on demand.
 */
#include "content/cars/CarDesigns.h"

#include <algorithm>

namespace content {

namespace {

using eng::Color;
using eng::Vec2;
using eng::Vec3;

// The defaults suit a hull: with no inset the sides stay vertical, so only the cabins pass all
// five values.
carmesh::Profile profile(std::vector<Vec2> points, float halfWidth, float belt = 2.f, float roof = 3.f, float inset = 0.f) {
    return {std::move(points), halfWidth, belt, roof, inset};
}

float maxY(const std::vector<Vec2>& p) {
    float y = 0;
    for (const Vec2& q : p) y = std::max(y, q.y);
    return y;
}
// Starts at 10 m, so an empty outline gives 10 and the result is right only for outlines that dip
// below that.
float minY(const std::vector<Vec2>& p) {
    float y = 10;
    for (const Vec2& q : p) y = std::min(y, q.y);
    return y;
}

// Lifts the underside to just above the wheel centres, so the wheels show
// below the body as they would under arches; points left in a straight line
// are dropped to keep the outline a clean convex loop.
void raiseUnderside(carmesh::Profile& hull, float floorY) {
    // Clamping can put neighbouring points on one level. On car 2 the floor is 0.3 + 0.06 = 0.36
    // m, and the points at (-1.72, 0.28) and (-1.95, 0.34) both land on it.
    for (Vec2& q : hull.points) q.y = std::max(q.y, floorY);
    auto& p = hull.points;
    // Erasing a point changes the corners beside it, so the scan starts again after each removal
    // and ends when a full pass removes nothing or a triangle is left.
    for (bool removed = true; removed && p.size() > 3;) {
        removed = false;
        for (std::size_t i = 0; i < p.size(); ++i) {
            const Vec2 a = p[(i + p.size() - 1) % p.size()], b = p[i], c = p[(i + 1) % p.size()];
            // The cross product of the edges into and out of b is negative for a proper corner of
            // this clockwise loop. Zero means a straight line or a repeated point, positive a
            // dent; the small tolerance also catches corners that are straight but for rounding.
            if ((b.x - a.x) * (c.y - b.y) - (b.y - a.y) * (c.x - b.x) >= -1e-6f) {
                p.erase(p.begin() + long(i));
                removed = true;
                break;
            }
        }
    }
}

// Colliders, light bar and trim placed from the body for every car but the
// sedan, whose values the city was tuned with.
void placeFromShape(CarDesign& d) {
    const carmesh::BodyShape& s = d.shape;
    const float hullTop = maxY(s.hull.points), hullBottom = minY(s.hull.points);
    // The box is a little smaller than the hull. For car 2, with the hull from 0.36 to 0.96 m, the
    // centre is at 0.68 and the height 0.52, so it spans 0.42 to 0.94 m: 6 cm of clearance below
    // and 2 cm above.
    d.hullBox = {{0, (hullTop + hullBottom) * 0.5f + 0.02f, 0}, {2 * s.hull.halfWidth - 0.02f, hullTop - hullBottom - 0.08f, s.length - 0.1f}};
    float zMin = 10, zMax = -10;
    for (const Vec2& q : s.cabin.points) zMin = std::min(zMin, q.x), zMax = std::max(zMax, q.x);
    const float cabinTop = maxY(s.cabin.points), cabinBottom = minY(s.cabin.points);
    // Width is the mean of belt and roof width, and length is cut to 80 percent, as the sloping
    // ends leave less room near the roof. Car 2 gives 2 * (0.8 - 0.07) = 1.46 m wide and 2.88 *
    // 0.8 = 2.3 m long.
    d.cabinBox = {{0, (cabinTop + cabinBottom) * 0.5f, (zMin + zMax) * 0.5f},
                  {2 * (s.cabin.halfWidth - s.cabin.topInset * 0.5f), cabinTop - cabinBottom - 0.04f, (zMax - zMin) * 0.8f}};
    // The light bar sits on the middle of the roof: between the two highest cabin points.
    std::vector<Vec2> byHeight = s.cabin.points;
    // Only the copy is sorted; the cabin's own points must stay in loop order for the extrusion.
    std::sort(byHeight.begin(), byHeight.end(), [](Vec2 a, Vec2 b) { return a.y > b.y; });
    const float roofZ = byHeight.size() >= 2 ? (byHeight[0].x + byHeight[1].x) * 0.5f : 0.f;
    d.lightBar = {0, cabinTop + 0.05f, roofZ};
    // Sized from cabinBox, which must therefore be set first.
    d.topWater = {{0, cabinTop - 0.05f, roofZ}, {d.cabinBox.size.x * 0.8f, 0.1f, d.cabinBox.size.z * 0.75f}};
    d.bumperY = hullBottom + 0.14f;
    d.lampY = hullBottom + (hullTop - hullBottom) * 0.55f;
    d.tailLampY = hullBottom + (hullTop - hullBottom) * 0.75f;
    d.mirrorY = cabinBottom + 0.07f;
    d.mirrorZ = zMax - 0.25f;
    // Negative when the cabin starts below 0.95 m: car 2 gives 0.89 - 0.95 = -0.06, while car 3's
    // 1.13 gives a rise of 0.18.
    d.interiorY = cabinBottom - 0.95f;
    d.centreOfMass = {0, hullBottom + (hullTop - hullBottom) * 0.3f, 0.05f};
}

// Everything but the stripe keeps the Livery defaults, so callers override other colours
// afterwards.
carmesh::Livery stripes(Color stripe, float bottom, float top) {
    carmesh::Livery l;
    l.stripe = stripe;
    l.stripeBottom = bottom;
    l.stripeTop = top;
    return l;
}

constexpr Color kWhite{0.96f, 0.965f, 0.97f, 1};
constexpr Color kBlack{0.06f, 0.065f, 0.075f, 1};
constexpr Color kNavy{0.06f, 0.12f, 0.32f, 1};
constexpr Color kBlue{0.08f, 0.27f, 0.75f, 1};
constexpr Color kYellow{0.98f, 0.82f, 0.1f, 1};

// Cars must be added in number order without gaps, because carDesign() uses number - 1 as the
// index. Each block starts a fresh CarDesign, so a field left out has car 1's value, not the
// previous car's.
std::vector<CarDesign> makeDesigns() {
    std::vector<CarDesign> all;
    {
        CarDesign d;  // the defaults are the police sedan's
        d.number = 1;
        d.name = "Patrol Sedan";
        d.shape = carmesh::policeSedan();
        all.push_back(d);
    }
    {
        CarDesign d;
        d.number = 2;
        d.name = "City Hatch";
        d.shape.length = 3.9f;
        d.shape.hull = profile({{-1.95f, 0.34f}, {-1.93f, 0.92f}, {-1.7f, 0.96f}, {1.0f, 0.88f}, {1.88f, 0.72f}, {1.95f, 0.42f},
                                {1.75f, 0.28f}, {-1.72f, 0.28f}},
                               0.85f);
        // The last three numbers are belt, roof and inset: the half width shrinks from 0.8 m at a
        // height of 0.92 m to 0.66 m at 1.47 m.
        d.shape.cabin = profile({{-1.88f, 0.95f}, {-1.72f, 1.42f}, {0.05f, 1.47f}, {1.0f, 0.89f}}, 0.8f, 0.92f, 1.47f, 0.14f);
        d.shape.cabinGlassBand = {true, false, true, false};
        d.livery = stripes(kBlue, 0.6f, 0.76f);
        d.livery.checkered = true;
        d.livery.check = kWhite;
        d.acc100 = 44, d.speed100 = 36, d.hand100 = 64;
        d.price = 600;
        d.wheelRadius = 0.3f, d.wheelWidth = 0.2f, d.track = 0.72f, d.frontZ = 1.25f, d.rearZ = -1.2f;
        d.mass = 1100;
        all.push_back(d);
    }
    {
        CarDesign d;
        d.number = 3;
        d.name = "Ranger Pickup";
        d.shape.length = 5.2f;
        d.shape.hull = profile({{-2.6f, 0.42f}, {-2.58f, 1.12f}, {0.95f, 1.15f}, {2.45f, 1.04f}, {2.6f, 0.55f}, {2.42f, 0.38f},
                                {-2.42f, 0.38f}},
                               0.97f);
        d.shape.cabin = profile({{-0.55f, 1.13f}, {-0.5f, 1.88f}, {0.45f, 1.9f}, {1.3f, 1.14f}}, 0.92f, 1.14f, 1.9f, 0.12f);
        d.shape.cabinGlassBand = {true, false, true, false};
        d.shape.sillHeight = 0.3f;
        d.livery = stripes(Color{0.85f, 0.68f, 0.2f, 1}, 0.98f, 1.04f);
        d.livery.lower = kBlack;
        d.livery.sill = kBlack;
        d.livery.sillTop = 0.55f;
        d.acc100 = 58, d.speed100 = 42, d.hand100 = 34;
        d.price = 1500;
        d.wheelRadius = 0.4f, d.wheelWidth = 0.28f, d.track = 0.84f, d.frontZ = 1.75f, d.rearZ = -1.65f, d.suspensionTravel = 0.3f;
        d.mass = 1900;
        d.bedRails = true;
        all.push_back(d);
    }
    {
        CarDesign d;
        d.number = 4;
        d.name = "Highway SUV";
        d.shape.length = 4.8f;
        // The tail's foot at 0.5 m is above this car's floor of 0.46 m, so the two bottom points
        // are lifted but no point is dropped.
        d.shape.hull = profile({{-2.4f, 0.5f}, {-2.38f, 1.15f}, {1.35f, 1.12f}, {2.33f, 0.98f}, {2.4f, 0.56f}, {2.2f, 0.42f},
                                {-2.2f, 0.42f}},
                               0.97f);
        d.shape.cabin = profile({{-2.33f, 1.14f}, {-2.22f, 1.9f}, {0.55f, 1.94f}, {1.4f, 1.13f}}, 0.92f, 1.13f, 1.94f, 0.12f);
        d.shape.cabinGlassBand = {true, false, true, false};
        d.shape.sillHeight = 0.35f;
        d.livery = stripes(kBlue, 0.72f, 0.98f);
        d.livery.checkered = true;
        d.livery.check = kYellow;
        d.livery.sillTop = 0.6f;
        d.acc100 = 56, d.speed100 = 50, d.hand100 = 42;
        d.price = 2500;
        d.wheelRadius = 0.4f, d.wheelWidth = 0.28f, d.track = 0.85f, d.frontZ = 1.5f, d.rearZ = -1.45f, d.suspensionTravel = 0.3f;
        d.mass = 2000;
        all.push_back(d);
    }
    {
        CarDesign d;
        d.number = 5;
        d.name = "Patrol Van";
        d.shape.length = 5.0f;
        d.shape.hull = profile({{-2.5f, 0.42f}, {-2.5f, 1.05f}, {1.9f, 1.05f}, {2.5f, 0.8f}, {2.5f, 0.45f}, {2.3f, 0.34f},
                                {-2.3f, 0.34f}},
                               0.98f);
        d.shape.cabin = profile({{-2.48f, 1.04f}, {-2.45f, 2.1f}, {1.2f, 2.12f}, {1.95f, 1.04f}}, 0.95f, 1.05f, 2.12f, 0.06f);
        d.shape.cabinGlassBand = {false, false, true, false};  // panel sides and rear doors, glass windscreen
        d.shape.cabinSidesGlass = false;
        d.shape.sillHeight = 0.3f;
        // With solid cabin sides the band is painted across two bodies: the hull ends at 1.05 m
        // and the cabin carries it on to 1.3 m.
        d.livery = stripes(kBlue, 0.95f, 1.3f);
        d.livery.checkered = true;
        d.livery.check = kYellow;
        d.acc100 = 40, d.speed100 = 38, d.hand100 = 30;
        d.timeLockDays = 1;
        d.wheelRadius = 0.36f, d.wheelWidth = 0.25f, d.track = 0.83f, d.frontZ = 1.75f, d.rearZ = -1.6f, d.suspensionTravel = 0.28f;
        d.mass = 2100;
        all.push_back(d);
    }
    {
        CarDesign d;
        d.number = 6;
        d.name = "Interceptor Coupe";
        d.shape.length = 4.5f;
        d.shape.hull = profile({{-2.25f, 0.34f}, {-2.22f, 0.88f}, {-1.5f, 0.92f}, {1.2f, 0.82f}, {2.18f, 0.66f}, {2.25f, 0.4f},
                                {2.05f, 0.26f}, {-2.05f, 0.26f}},
                               0.92f);
        d.shape.cabin = profile({{-1.55f, 0.91f}, {-0.75f, 1.3f}, {0.15f, 1.32f}, {1.2f, 0.83f}}, 0.86f, 0.9f, 1.32f, 0.16f);
        d.shape.cabinGlassBand = {true, false, true, false};
        d.livery = stripes(kWhite, 0.6f, 0.72f);
        d.livery.upper = kNavy;
        d.livery.lower = kNavy;
        d.livery.sill = kBlack;
        d.livery.sillTop = 0.42f;
        d.acc100 = 64, d.speed100 = 62, d.hand100 = 66;
        d.price = 5000;
        d.wheelRadius = 0.33f, d.wheelWidth = 0.24f, d.track = 0.79f, d.frontZ = 1.35f, d.rearZ = -1.32f;
        d.mass = 1350;
        all.push_back(d);
    }
    {
        CarDesign d;
        d.number = 7;
        d.name = "Estate Unit";
        d.shape.length = 4.85f;
        d.shape.hull = profile({{-2.425f, 0.33f}, {-2.4f, 0.98f}, {-2.0f, 1.0f}, {1.4f, 0.92f}, {2.375f, 0.78f}, {2.425f, 0.42f},
                                {2.2f, 0.26f}, {-2.2f, 0.26f}},
                               0.92f);
        d.shape.cabin = profile({{-2.36f, 0.99f}, {-2.25f, 1.5f}, {0.35f, 1.53f}, {1.4f, 0.93f}}, 0.86f, 0.95f, 1.53f, 0.15f);
        d.shape.cabinGlassBand = {true, false, true, false};
        d.livery = stripes(Color{0.8f, 0.1f, 0.12f, 1}, 0.6f, 0.78f);
        d.livery.checkered = true;
        d.livery.check = kBlue;
        d.acc100 = 60, d.speed100 = 58, d.hand100 = 52;
        d.timeLockDays = 2;
        d.wheelRadius = 0.34f, d.wheelWidth = 0.24f, d.track = 0.8f, d.frontZ = 1.48f, d.rearZ = -1.45f;
        d.mass = 1500;
        all.push_back(d);
    }
    {
        CarDesign d;
        d.number = 8;
        d.name = "Pursuit Muscle";
        d.shape.length = 4.9f;
        d.shape.hull = profile({{-2.45f, 0.36f}, {-2.43f, 0.92f}, {-1.8f, 0.96f}, {0.6f, 0.97f}, {2.38f, 0.86f}, {2.45f, 0.45f},
                                {2.25f, 0.28f}, {-2.25f, 0.28f}},
                               0.97f);
        d.shape.cabin = profile({{-1.85f, 0.95f}, {-1.3f, 1.3f}, {-0.15f, 1.33f}, {0.62f, 0.96f}}, 0.88f, 0.95f, 1.33f, 0.14f);
        d.shape.cabinGlassBand = {true, false, true, false};
        d.livery = stripes(kBlue, 0.64f, 0.74f);
        d.livery.lower = kBlack;
        d.livery.sill = kBlack;
        d.acc100 = 82, d.speed100 = 74, d.hand100 = 48;
        d.timeLockDays = 3;
        d.wheelRadius = 0.36f, d.wheelWidth = 0.28f, d.track = 0.84f, d.frontZ = 1.55f, d.rearZ = -1.45f;
        d.mass = 1600;
        all.push_back(d);
    }
    {
        CarDesign d;
        d.number = 9;
        d.name = "Grand Tourer";
        d.shape.length = 4.6f;
        d.shape.hull = profile({{-2.3f, 0.34f}, {-2.25f, 0.85f}, {-1.4f, 0.88f}, {1.0f, 0.8f}, {2.22f, 0.6f}, {2.3f, 0.38f},
                                {2.1f, 0.24f}, {-2.1f, 0.24f}},
                               0.95f);
        d.shape.cabin = profile({{-1.5f, 0.87f}, {-0.55f, 1.22f}, {0.2f, 1.24f}, {1.05f, 0.81f}}, 0.86f, 0.86f, 1.24f, 0.18f);
        d.shape.cabinGlassBand = {true, false, true, false};
        d.livery = stripes(kYellow, 0.56f, 0.66f);
        // The painter also fills the area seen from above with upper, so roof and bonnet take this
        // grey, while lower shows on the flanks and ends only.
        d.livery.upper = Color{0.8f, 0.82f, 0.85f, 1};
        d.livery.lower = kBlue;
        d.livery.sill = kNavy;
        d.livery.sillTop = 0.4f;
        d.acc100 = 78, d.speed100 = 84, d.hand100 = 78;
        d.timeLockDays = 5;
        d.wheelRadius = 0.34f, d.wheelWidth = 0.26f, d.track = 0.82f, d.frontZ = 1.4f, d.rearZ = -1.38f;
        d.mass = 1450;
        all.push_back(d);
    }
    {
        CarDesign d;
        d.number = 10;
        d.name = "Hyper Interceptor";
        d.shape.length = 4.5f;
        // The floor here is 0.41 m. Lifting the point at (2.25, 0.32) to it makes a slight dent at
        // (2.2, 0.42), which is dropped, as are both bottom points now level with their
        // neighbours, so five of the eight points remain.
        d.shape.hull = profile({{-2.25f, 0.32f}, {-2.2f, 0.82f}, {-1.0f, 0.88f}, {0.7f, 0.76f}, {2.2f, 0.42f}, {2.25f, 0.32f},
                                {2.05f, 0.2f}, {-2.05f, 0.2f}},
                               1.0f);
        d.shape.cabin = profile({{-1.15f, 0.87f}, {-0.45f, 1.13f}, {0.1f, 1.14f}, {0.75f, 0.76f}}, 0.85f, 0.86f, 1.14f, 0.2f);
        d.shape.cabinGlassBand = {true, false, true, false};
        d.shape.sillHeight = 0.15f;
        d.livery = stripes(kBlue, 0.5f, 0.64f);
        d.livery.checkered = true;
        d.livery.check = kYellow;
        d.livery.lower = kBlack;
        d.livery.sill = kBlack;
        d.livery.sillTop = 0.36f;
        d.acc100 = 95, d.speed100 = 96, d.hand100 = 90;
        d.timeLockDays = 7;
        d.wheelRadius = 0.35f, d.wheelWidth = 0.3f, d.track = 0.86f, d.frontZ = 1.38f, d.rearZ = -1.35f;
        d.mass = 1350;
        all.push_back(d);
    }
    for (CarDesign& d : all) {
        d.id = "Car" + std::to_string(d.number);
        // Car 1 keeps the header's hand-set placement; its underside already sits at 0.4 m, its
        // wheel radius of 0.34 plus the same 0.06.
        if (d.number == 1) continue;
        raiseUnderside(d.shape.hull, d.wheelRadius + 0.06f);
        placeFromShape(d);
    }
    return all;
}

}  // namespace

// The table is const and never resized, so pointers into it hold until static destruction;
// concurrent first calls wait for the one initialisation.
const std::vector<CarDesign>& carDesigns() {
    static const std::vector<CarDesign> designs = makeDesigns();
    return designs;
}

// Numbers count from 1; 0, negatives and anything past the table give null.
const CarDesign* carDesign(int number) {
    const auto& all = carDesigns();
    if (number < 1 || number > int(all.size())) return nullptr;
    return &all[std::size_t(number - 1)];
}

// Linear in each rating with no clamping: 0 to 100 spans 140 to 260 km/h, and a factor of 0.6 to
// 1.4 for torque and steering.
Handling handlingFor(const CarDesign& d) {
    // The sedan (50 / 50 / 50) keeps exactly what the city was tuned with:
    // 200 km/h, 420 N·m for 1400 kg and the controller's own steering.
    Handling h;
    // Written as offsets from 50 so the sedan's figures come out exact.
    h.topSpeedKmh = 200.f + 1.2f * (d.speed100 - 50.f);
    // Scaling by mass makes torque per kilogram depend on the rating alone. Car 2: 420 * 1100 /
    // 1400 = 330, times 1 + 0.008 * (44 - 50) = 0.952, gives about 314 N·m.
    h.maxTorque = 420.f * (d.mass / 1400.f) * (1.f + 0.008f * (d.acc100 - 50.f));
    h.steerScale = 1.f + 0.008f * (d.hand100 - 50.f);
    return h;
}

}  // namespace content
