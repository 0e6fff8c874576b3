#include "content/trafficcars/TrafficCarMeshes.h"

#include <cmath>
#include <map>
#include <string>

#include "engine/render/MeshBuilder.h"

namespace content::trafficmesh {

namespace {

using eng::Color;
using eng::Vec3;

const Color kGlass{0.16f, 0.21f, 0.28f};
const Color kTrim{0.1f, 0.1f, 0.11f};
const Color kHead{1.f, 0.96f, 0.82f};
const Color kTail{0.82f, 0.05f, 0.05f};
const Color kIndicator{1.f, 0.55f, 0.1f};
const Color kTyre{0.07f, 0.07f, 0.08f};
const Color kHub{0.72f, 0.74f, 0.78f};

// A positive pitch tips the box's top towards +z (the engine's rotation convention).
eng::Mat4 place(const Vec3& center, const Vec3& size, float pitchDegrees = 0) {
    eng::Mat4 s(1.f);
    s[0][0] = size.x, s[1][1] = size.y, s[2][2] = size.z;
    eng::Mat4 r = glm::mat4_cast(eng::angleAxis(pitchDegrees, eng::vec::right));
    eng::Mat4 t(1.f);
    t[3] = eng::Vec4(center, 1.f);
    return t * r * s;
}

// Adds boxes to one mesh; every box carries its colour on its vertices.
class BoxBatch {
public:
    void box(const Vec3& center, const Vec3& size, const Color& c, float pitch = 0) {
        mesh_->append(*unit(), place(center, size, pitch), c);
    }
    // A pair mirrored across the car's centre line.
    void pair(const Vec3& center, const Vec3& size, const Color& c) {
        box(center, size, c);
        box({-center.x, center.y, center.z}, size, c);
    }
    std::shared_ptr<eng::Mesh> done() {
        mesh_->markChanged();
        return mesh_;
    }

private:
    static const std::shared_ptr<eng::Mesh>& unit() {
        static const auto b = eng::MeshBuilder::box(eng::vec::one);
        return b;
    }
    std::shared_ptr<eng::Mesh> mesh_ = eng::Mesh::create();
};

Color darker(const Color& c, float f) { return {c.r * f, c.g * f, c.b * f, 1}; }

// Front and rear ends shared by every shape: bumpers, lights, grille, plates.
void ends(BoxBatch& b, const TrafficCarModel& m) {
    const float hz = m.length * 0.5f, hw = m.width * 0.5f;
    const float bumperY = m.sillY + 0.12f;
    b.box({0, bumperY, hz - 0.02f}, {m.width + 0.02f, 0.2f, 0.16f}, kTrim);
    b.box({0, bumperY, -hz + 0.02f}, {m.width + 0.02f, 0.2f, 0.16f}, kTrim);
    const float lampY = m.beltY - 0.16f;
    b.pair({hw - 0.3f, lampY, hz + 0.005f}, {0.34f, 0.12f, 0.04f}, kHead);
    b.pair({hw - 0.12f, lampY - 0.02f, hz + 0.005f}, {0.1f, 0.08f, 0.04f}, kIndicator);
    b.pair({hw - 0.26f, lampY + 0.02f, -hz - 0.005f}, {0.32f, 0.14f, 0.04f}, kTail);
    b.box({0, lampY, hz + 0.006f}, {m.width * 0.32f, 0.14f, 0.03f}, kTrim);
    b.box({0, bumperY + 0.14f, -hz - 0.006f}, {0.5f, 0.11f, 0.03f}, Color(0.92f, 0.92f, 0.88f));
}

// A passenger cabin: glass house, slanted screens, pillars and a painted roof.
void cabin(BoxBatch& b, const TrafficCarModel& m, const Color& paint, bool slopedBack) {
    const float h = m.roofY - m.beltY, w = m.width * 0.86f;
    const float front = m.cabinFrontZ, rear = m.cabinRearZ;
    const float rake = 0.5f;
    const float coreFront = front - rake, coreRear = slopedBack ? rear + 0.4f : rear;
    const float midY = m.beltY + h * 0.5f;
    b.box({0, midY, (coreFront + coreRear) * 0.5f}, {w, h, coreFront - coreRear}, kGlass);
    float screen = std::atan2(rake, h) * eng::kRad2Deg;
    // Screens lean in: the windscreen's top back, the rear window's top forward.
    b.box({0, midY, front - rake * 0.5f}, {w, std::hypot(h, rake), 0.05f}, kGlass, -screen);
    if (slopedBack) b.box({0, midY, rear + 0.2f}, {w, std::hypot(h, 0.4f), 0.05f}, kGlass, std::atan2(0.4f, h) * eng::kRad2Deg);
    b.box({0, m.roofY - 0.035f, (coreFront + coreRear) * 0.5f}, {w + 0.02f, 0.07f, coreFront - coreRear + 0.1f}, paint);
    // Pillars stand just proud of the glass so the windows read as separate panes.
    const float px = w * 0.5f;
    const Color pillar = darker(paint, 0.9f);
    b.pair({px, midY, coreFront}, {0.06f, h, 0.1f}, pillar);
    b.pair({px, midY, (coreFront + coreRear) * 0.5f}, {0.06f, h, 0.12f}, pillar);
    b.pair({px, midY, coreRear + 0.04f}, {0.06f, h, 0.14f}, pillar);
    b.pair({m.width * 0.5f + 0.06f, m.beltY + 0.08f, front - 0.1f}, {0.14f, 0.1f, 0.08f}, kTrim);  // mirrors
}

void hull(BoxBatch& b, const TrafficCarModel& m, const Color& paint) {
    const float h = m.beltY - m.sillY;
    b.box({0, m.sillY + h * 0.5f, 0}, {m.width, h, m.length - 0.12f}, paint);
    // Sill and wheel-arch shade along the bottom, a chrome-dark belt line on top.
    b.pair({m.width * 0.5f, m.sillY + 0.06f, 0}, {0.03f, 0.12f, m.length - 0.5f}, darker(paint, 0.55f));
    b.pair({m.width * 0.5f, m.beltY - 0.05f, 0}, {0.02f, 0.03f, m.length - 0.4f}, darker(paint, 0.7f));
    // Arch lips over the wheels.
    for (float z : {m.frontAxleZ, m.rearAxleZ})
        b.pair({m.width * 0.5f + 0.01f, m.sillY + m.wheelRadius * 1.05f, z}, {0.03f, 0.07f, m.wheelRadius * 2.4f}, darker(paint, 0.6f));
}

void van(BoxBatch& b, const TrafficCarModel& m, const Color& paint) {
    const float h = m.roofY - m.beltY, midY = m.beltY + h * 0.5f;
    const float cabEnd = m.cabinFrontZ - 0.9f;
    b.box({0, midY, (cabEnd + m.cabinRearZ) * 0.5f}, {m.width * 0.98f, h, cabEnd - m.cabinRearZ}, paint);
    b.box({0, midY, cabEnd + 0.3f}, {m.width * 0.96f, h, 0.6f}, paint);
    float screen = std::atan2(0.35f, h) * eng::kRad2Deg;
    b.box({0, midY, m.cabinFrontZ - 0.25f}, {m.width * 0.9f, std::hypot(h, 0.35f), 0.05f}, kGlass, -screen);
    b.pair({m.width * 0.49f, midY + 0.1f, cabEnd + 0.35f}, {0.02f, h * 0.5f, 0.7f}, kGlass);
    b.pair({m.width * 0.5f, midY - 0.05f, m.cabinRearZ * 0.5f}, {0.02f, 0.08f, -m.cabinRearZ}, darker(paint, 0.6f));
    b.box({0, midY + 0.1f, m.cabinRearZ - 0.005f}, {m.width * 0.7f, h * 0.35f, 0.02f}, kGlass);
}

void pickup(BoxBatch& b, const TrafficCarModel& m, const Color& paint) {
    cabin(b, m, paint, false);
    const float bedFront = m.cabinRearZ - 0.12f, bedRear = -m.length * 0.5f + 0.08f;
    const float len = bedFront - bedRear, mid = (bedFront + bedRear) * 0.5f;
    const float wallH = 0.38f, wallY = m.beltY + wallH * 0.5f;
    b.pair({m.width * 0.5f - 0.04f, wallY, mid}, {0.08f, wallH, len}, paint);
    b.box({0, wallY, bedRear}, {m.width, wallH, 0.08f}, paint);
    b.box({0, wallY, bedFront}, {m.width, wallH, 0.08f}, darker(paint, 0.8f));
    b.box({0, m.beltY + 0.01f, mid}, {m.width - 0.16f, 0.02f, len}, kTrim);
}

void bus(BoxBatch& b, const TrafficCarModel& m, const Color& paint) {
    const float winBottom = m.beltY, winTop = m.roofY - 0.55f;
    const float hz = m.length * 0.5f;
    b.box({0, (winBottom + winTop) * 0.5f, 0}, {m.width * 0.98f, winTop - winBottom, m.length - 0.3f}, kGlass);
    b.box({0, (winTop + m.roofY) * 0.5f, 0}, {m.width, m.roofY - winTop, m.length - 0.12f}, Color(0.93f, 0.93f, 0.9f));
    for (float z = -hz + 0.6f; z < hz - 0.4f; z += 1.35f)
        b.pair({m.width * 0.49f, (winBottom + winTop) * 0.5f, z}, {0.04f, winTop - winBottom, 0.14f}, paint);
    b.box({0, (winBottom + winTop) * 0.5f, hz - 0.1f}, {m.width * 0.92f, winTop - winBottom + 0.2f, 0.06f}, kGlass);
    b.box({0, winTop + 0.25f, hz - 0.04f}, {m.width * 0.7f, 0.28f, 0.04f}, Color(1.f, 0.72f, 0.2f));  // destination sign
    b.box({m.width * 0.5f, (m.sillY + winTop) * 0.5f, hz - 1.4f}, {0.03f, winTop - m.sillY - 0.1f, 1.1f}, kTrim);  // door
    b.box({m.width * 0.5f, (m.sillY + winTop) * 0.5f, 0.4f}, {0.03f, winTop - m.sillY - 0.1f, 1.1f}, kTrim);
}

void taxiExtras(BoxBatch& b, const TrafficCarModel& m) {
    b.box({0, m.roofY + 0.1f, -0.1f}, {0.62f, 0.18f, 0.26f}, Color(0.98f, 0.98f, 0.95f));
    b.box({0, m.roofY + 0.1f, -0.1f}, {0.5f, 0.08f, 0.27f}, Color(0.9f, 0.3f, 0.05f));
    for (int i = 0; i < 10; ++i) {  // the checker band along both flanks
        float z = -m.length * 0.4f + float(i) * m.length * 0.08f;
        b.pair({m.width * 0.5f + 0.005f, m.beltY - 0.2f + (i % 2) * 0.06f, z}, {0.02f, 0.06f, m.length * 0.04f}, kTrim);
    }
}

template <class Build>
std::shared_ptr<eng::Mesh> cached(const std::string& key, Build build) {
    static std::map<std::string, std::shared_ptr<eng::Mesh>> cache;
    auto& slot = cache[key];
    if (!slot) slot = build();
    return slot;
}

const Color& paintOf(const TrafficCarModel& m, int paint) {
    static const Color grey{0.6f, 0.6f, 0.6f};
    if (m.paints.empty()) return grey;
    return m.paints[std::size_t(paint) % m.paints.size()];
}

}  // namespace

std::shared_ptr<eng::Mesh> detailedBody(const TrafficCarModel& m, int paint) {
    return cached(std::string(m.name) + "/body/" + std::to_string(paint % int(std::max<std::size_t>(m.paints.size(), 1))), [&] {
        const Color& c = paintOf(m, paint);
        BoxBatch b;
        hull(b, m, c);
        ends(b, m);
        switch (m.shape) {
            case TrafficCarShape::Saloon: cabin(b, m, c, true); break;
            case TrafficCarShape::Hatchback: cabin(b, m, c, false); break;
            case TrafficCarShape::Taxi: cabin(b, m, c, true); taxiExtras(b, m); break;
            case TrafficCarShape::Van: van(b, m, c); break;
            case TrafficCarShape::Pickup: pickup(b, m, c); break;
            case TrafficCarShape::Bus: bus(b, m, c); break;
        }
        return b.done();
    });
}

std::shared_ptr<eng::Mesh> wheel(const TrafficCarModel& m) {
    return cached(std::string(m.name) + "/wheel", [&] {
        auto mesh = eng::Mesh::create();
        eng::Mat4 axleX = glm::mat4_cast(eng::angleAxis(90.f, {0, 0, 1}));
        mesh->append(*eng::MeshBuilder::cylinder(m.wheelRadius, m.wheelWidth, 14), axleX, kTyre);
        mesh->append(*eng::MeshBuilder::cylinder(m.wheelRadius * 0.58f, m.wheelWidth + 0.02f, 10), axleX, kHub);
        mesh->markChanged();
        return mesh;
    });
}

std::shared_ptr<eng::Mesh> imposter(const TrafficCarModel& m, int paint) {
    return cached(std::string(m.name) + "/imposter/" + std::to_string(paint % int(std::max<std::size_t>(m.paints.size(), 1))), [&] {
        const Color& c = paintOf(m, paint);
        BoxBatch b;
        const float hullH = m.beltY - m.sillY;
        b.box({0, m.sillY + hullH * 0.5f, 0}, {m.width, hullH, m.length - 0.1f}, c);
        const float top = m.roofY - m.beltY;
        const bool boxy = m.shape == TrafficCarShape::Van || m.shape == TrafficCarShape::Bus;
        b.box({0, m.beltY + top * 0.5f, (m.cabinFrontZ + m.cabinRearZ) * 0.5f},
              {m.width * (boxy ? 0.98f : 0.86f), top, m.cabinFrontZ - m.cabinRearZ}, boxy ? c : kGlass);
        if (boxy) b.box({0, m.beltY + top * 0.6f, 0}, {m.width + 0.01f, top * 0.4f, m.length * 0.8f}, kGlass);
        for (float z : {m.frontAxleZ, m.rearAxleZ})
            b.pair({m.trackHalf, m.wheelRadius, z}, {m.wheelWidth, m.wheelRadius * 2, m.wheelRadius * 2}, kTyre);
        return b.done();
    });
}

}  // namespace content::trafficmesh
