#include "engine/render/ProceduralImages.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Random.h"

namespace eng::ProceduralImages {
namespace {
std::uint8_t byte(float v) { return std::uint8_t(std::clamp(v, 0.f, 1.f) * 255.f + 0.5f); }

template <class F>
Image radial(int size, F alphaAt) {
    size = std::clamp(size, 2, 1024);
    Image img(size, size, 4);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            float dx = (x + 0.5f) / size * 2 - 1, dy = (y + 0.5f) / size * 2 - 1;
            std::uint8_t* p = img.at(x, y);
            p[0] = p[1] = p[2] = 255;
            p[3] = byte(alphaAt(std::sqrt(dx * dx + dy * dy)));
        }
    return img;
}
}  // namespace

Image softDot(int size, float hardness) {
    hardness = std::clamp(hardness, 0.f, 0.95f);
    return radial(size, [&](float r) {
        float t = std::clamp((1.f - r) / (1.f - hardness), 0.f, 1.f);
        return t * t * (3 - 2 * t);
    });
}

Image ring(int size) {
    return radial(size, [](float r) {
        float d = std::abs(r - 0.78f) / 0.12f;
        return std::max(0.f, 1.f - d * d) * 0.9f + std::max(0.f, 0.78f - r) * 0.15f;
    });
}

Image checker(int size, int cells, const Color& a, const Color& b) {
    size = std::clamp(size, 2, 2048);
    cells = std::clamp(cells, 1, size);
    Image img(size, size, 3);
    Random grain(0xC0FFEEull);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            bool odd = ((x * cells / size) + (y * cells / size)) % 2 != 0;
            const Color& c = odd ? b : a;
            float n = 0.94f + 0.06f * grain.value01();
            std::uint8_t* p = img.at(x, y);
            p[0] = byte(c.r * n);
            p[1] = byte(c.g * n);
            p[2] = byte(c.b * n);
        }
    return img;
}

}  // namespace eng::ProceduralImages
