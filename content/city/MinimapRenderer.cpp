#include "content/city/MinimapRenderer.h"

#include <algorithm>
#include <cmath>

#include "content/city/MinimapCanvas.h"

namespace city {

namespace {

using eng::Color;

const Color kGrass{0.60f, 0.73f, 0.45f}, kDirt{0.70f, 0.62f, 0.46f}, kSand{0.90f, 0.84f, 0.64f},
    kPaved{0.82f, 0.81f, 0.78f}, kWater{0.38f, 0.60f, 0.82f}, kWaterEdge{0.30f, 0.50f, 0.72f},
    kPark{0.46f, 0.68f, 0.38f}, kPlaza{0.88f, 0.86f, 0.80f}, kLot{0.66f, 0.66f, 0.68f},
    kRoadEdge{0.45f, 0.45f, 0.47f}, kStreet{1.f, 1.f, 1.f}, kRing{1.f, 0.86f, 0.42f}, kCountry{0.99f, 0.93f, 0.70f},
    kBoundary{0.85f, 0.20f, 0.20f, 0.7f}, kTree{0.22f, 0.42f, 0.20f, 0.55f};

Color surfaceColor(SurfaceLayer s) {
    switch (s) {
    case SurfaceLayer::Asphalt: return kPaved;
    case SurfaceLayer::Dirt: return kDirt;
    case SurfaceLayer::Sand: return kSand;
    default: return kGrass;
    }
}

Color scaled(const Color& c, float f) {
    return {std::clamp(c.r * f, 0.f, 1.f), std::clamp(c.g * f, 0.f, 1.f), std::clamp(c.b * f, 0.f, 1.f), c.a};
}

void drawGround(const CityLayout& city, eng::Image& img, const MinimapCanvas& canvas) {
    const eng::Vec3 light = glm::normalize(eng::Vec3{-1.f, 1.4f, 1.f});  // from the north-west, as maps are lit
    for (int y = 0; y < img.height; ++y)
        for (int x = 0; x < img.width; ++x) {
            eng::Vec2 w = canvas.toWorld(float(x) + 0.5f, float(y) + 0.5f);
            float shade = 0.62f + 0.45f * glm::dot(city.terrain.normal(w.x, w.y), light);
            float rise = std::clamp((city.terrain.height(w.x, w.y) - 40.f) / 60.f, -0.2f, 0.4f);
            Color c = scaled(surfaceColor(city.terrain.surfaceAt(w.x, w.y)), shade + rise * 0.25f);
            if (city.river.inWater(w.x, w.y)) {
                float edge = city.river.halfWidth - std::abs(city.river.offsetFromCenter(w.x, w.y));
                c = edge < 3.f ? kWaterEdge : kWater;
            }
            std::uint8_t* p = img.at(x, y);
            p[0] = std::uint8_t(c.r * 255.f), p[1] = std::uint8_t(c.g * 255.f), p[2] = std::uint8_t(c.b * 255.f);
            if (img.channels == 4) p[3] = 255;
        }
}

Color roadColor(const CityRoad& r) {
    if (r.kind == RoadKind::Ring) return kRing;
    if (r.kind == RoadKind::CountryRoad) return kCountry;
    return kStreet;
}

float roadMinPixels(const CityRoad& r) {
    switch (r.kind) {
    case RoadKind::Ring:
    case RoadKind::Boulevard: return 3.f;
    case RoadKind::Avenue: return 2.5f;
    case RoadKind::CountryRoad: return 2.f;
    default: return 1.6f;
    }
}

void drawRoads(const CityLayout& city, MinimapCanvas& canvas) {
    const RoadNetwork& net = city.roads;
    // Two passes, outlines under fills, so crossings read as joined roads.
    for (int pass = 0; pass < 2; ++pass) {
        for (int ri = 0; ri < int(net.roads.size()); ++ri) {
            const CityRoad& r = net.roads[std::size_t(ri)];
            auto pts = net.polyline(ri);
            float width = 2.f * r.carriagewayHalfWidth();
            float minPx = roadMinPixels(r);
            bool tunnel = r.structure == RoadStructure::Tunnel;
            for (std::size_t i = 0; i + 1 < pts.size(); ++i) {
                if (tunnel && city.terrain.height(pts[i].x, pts[i].z) - pts[i].y > 6.f && (i % 2)) continue;  // dashed underground
                if (pass == 0) canvas.line(pts[i], pts[i + 1], width + 4.f, r.structure == RoadStructure::Bridge ? scaled(kRoadEdge, 0.6f) : kRoadEdge, minPx + 1.5f);
                else canvas.line(pts[i], pts[i + 1], width, tunnel ? scaled(kStreet, 0.8f) : roadColor(r), minPx);
            }
        }
        for (const TurningCircle& c : net.turningCircles)
            canvas.disc(c.center, pass == 0 ? c.radius + 2.f : c.radius, pass == 0 ? kRoadEdge : kCountry, pass == 0 ? 4.f : 2.5f);
    }
}

void drawBoundary(const CityLayout& city, MinimapCanvas& canvas) {
    const float b = city.boundaryHalfSize;
    const eng::Vec3 corners[5] = {{-b, 0, -b}, {b, 0, -b}, {b, 0, b}, {-b, 0, b}, {-b, 0, -b}};
    for (int k = 0; k < 4; ++k) {
        eng::Vec3 a = corners[k], d = corners[k + 1] - corners[k];
        const int dashes = 50;
        for (int i = 0; i < dashes; i += 2)
            canvas.line(a + d * (float(i) / dashes), a + d * (float(i + 1) / dashes), 0.f, kBoundary, 1.2f);
    }
}

}  // namespace

eng::Vec2 worldToMinimap(const CityLayout& city, int size, float x, float z) {
    float scale = float(size) / (2.f * city.worldHalfSize);
    return {(x + city.worldHalfSize) * scale, (city.worldHalfSize - z) * scale};
}

eng::Image renderMinimap(const CityLayout& city, const MinimapStyle& style) {
    eng::Image img(std::max(16, style.size), std::max(16, style.size), 4);
    MinimapCanvas canvas(img, city.worldHalfSize);
    drawGround(city, img, canvas);
    const Scenery& s = city.scenery;
    for (const Tree& t : s.trees) canvas.disc(t.position, t.crownRadius, kTree, 1.2f);
    for (const Park& p : s.parks) canvas.box(p.area.center, p.area.halfExtents.x, p.area.halfExtents.z, p.area.yawDegrees, p.plaza ? kPlaza : kPark);
    for (const Lot& l : s.lots) canvas.box(l.area.center, l.area.halfExtents.x, l.area.halfExtents.z, l.area.yawDegrees, kLot);
    for (const Building& b : s.buildings) {
        Color base = b.use == BuildingUse::Downtown ? Color{0.58f, 0.58f, 0.62f} : b.roofColor;
        float tall = std::clamp(b.height / 120.f, 0.f, 1.f);
        Color c = b.use == BuildingUse::Downtown ? scaled(eng::lerpColor(base, b.wallColor, 0.25f), 1.f - 0.3f * tall)
                                                 : scaled(base, 1.15f);
        for (const OrientedBox& p : b.parts) canvas.box(p.center, p.halfExtents.x, p.halfExtents.z, p.yawDegrees, c);
    }
    drawRoads(city, canvas);
    if (style.drawBoundary) drawBoundary(city, canvas);
    return img;
}

}  // namespace city
