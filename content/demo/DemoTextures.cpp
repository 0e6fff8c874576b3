#include "content/demo/DemoTextures.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Math.h"
#include "engine/core/Random.h"

namespace eng::demo {
namespace {

std::uint8_t byte(float v) { return std::uint8_t(std::clamp(v, 0.f, 1.f) * 255.f + 0.5f); }

void put(Image& img, int x, int y, const Vec3& c) {
    std::uint8_t* p = img.at(x, y);
    p[0] = byte(c.x);
    p[1] = byte(c.y);
    p[2] = byte(c.z);
}

// Smooth value noise on a wrapping lattice, so the texture tiles.
float valueNoise(float x, float y, int period, std::uint32_t seed) {
    auto hash = [&](int i, int j) {
        std::uint32_t h = std::uint32_t((i % period + period) % period) * 73856093u ^ std::uint32_t((j % period + period) % period) * 19349663u ^ seed;
        h ^= h >> 13;
        h *= 0x5bd1e995u;
        h ^= h >> 15;
        return float(h & 0xFFFF) / 65535.f;
    };
    int xi = int(std::floor(x)), yi = int(std::floor(y));
    float fx = x - float(xi), fy = y - float(yi);
    fx = fx * fx * (3 - 2 * fx);
    fy = fy * fy * (3 - 2 * fy);
    float a = hash(xi, yi), b = hash(xi + 1, yi), c = hash(xi, yi + 1), d = hash(xi + 1, yi + 1);
    return (a + (b - a) * fx) + ((c + (d - c) * fx) - (a + (b - a) * fx)) * fy;
}

}  // namespace

std::shared_ptr<Texture> grassTexture() {
    const int n = 256;
    Image img(n, n, 3);
    Random r(7);
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            float broad = valueNoise(x / 32.f, y / 32.f, n / 32, 11u);
            float fine = valueNoise(x / 4.f, y / 4.f, n / 4, 23u);
            float blade = r.value01();
            Vec3 c = glm::mix(Vec3(0.22f, 0.36f, 0.12f), Vec3(0.36f, 0.5f, 0.18f), broad);
            c *= 0.82f + 0.18f * fine + 0.08f * blade;
            put(img, x, y, c);
        }
    return Texture::fromImage(std::move(img), {TextureFilter::Linear, TextureWrap::Repeat, true});
}

std::shared_ptr<Texture> asphaltTexture() {
    const int w = 128, h = 256;
    Image img(w, h, 3);
    Random r(9);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            float grain = r.value01();
            Vec3 c = Vec3(0.2f, 0.2f, 0.22f) * (0.85f + 0.25f * grain);
            bool edge = x < 4 || x >= w - 4;
            bool centre = std::abs(x - w / 2) < 2 && (y % 64) < 36;
            if (edge) c = Vec3(0.85f);
            if (centre) c = Vec3(0.9f, 0.78f, 0.2f);
            put(img, x, y, c);
        }
    return Texture::fromImage(std::move(img), {TextureFilter::Linear, TextureWrap::Repeat, true});
}

std::shared_ptr<Texture> facadeTexture() {
    const int n = 128;
    Image img(n, n, 3);
    Random r(5);
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            int cx = x % 32, cy = y % 32;
            bool window = cx >= 8 && cx < 24 && cy >= 6 && cy < 24;
            Vec3 c = Vec3(0.82f, 0.78f, 0.7f) * (0.93f + 0.07f * r.value01());
            if (window) c = glm::mix(Vec3(0.16f, 0.22f, 0.3f), Vec3(0.45f, 0.55f, 0.65f), float(cy - 6) / 18.f);
            if (cy == 24 && cx >= 6 && cx < 26) c = Vec3(0.6f, 0.58f, 0.55f);  // sill
            put(img, x, y, c);
        }
    return Texture::fromImage(std::move(img), {TextureFilter::Linear, TextureWrap::Repeat, true});
}

}  // namespace eng::demo
