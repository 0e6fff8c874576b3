#include "engine/render/CubeMap.h"

#include <algorithm>
#include <cmath>

namespace eng {
namespace {

// Direction through pixel (u, v) in [-1, 1] of face `f` (same convention as GL).
Vec3 faceDirection(int f, float u, float v) {
    switch (f) {
        case 0: return {1, -v, -u};
        case 1: return {-1, -v, u};
        case 2: return {u, 1, v};
        case 3: return {u, -1, -v};
        case 4: return {u, -v, 1};
        default: return {-u, -v, -1};
    }
}

std::uint8_t toByte(float v) { return std::uint8_t(std::clamp(v, 0.f, 1.f) * 255.f + 0.5f); }

}  // namespace

bool CubeMap::valid() const {
    const Image& first = faces_[0];
    if (first.empty() || first.width != first.height) return false;
    return std::all_of(faces_.begin(), faces_.end(), [&](const Image& f) {
        return f.width == first.width && f.height == first.height && f.channels == first.channels &&
               f.pixels.size() == std::size_t(f.width) * f.height * f.channels;
    });
}

std::shared_ptr<CubeMap> CubeMap::gradient(int size, const Color& top, const Color& horizon, const Color& bottom) {
    size = std::clamp(size, 1, 1024);
    std::array<Image, 6> faces;
    for (int f = 0; f < 6; ++f) {
        Image img(size, size, 3);
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x) {
                Vec3 d = glm::normalize(faceDirection(f, (x + 0.5f) / size * 2 - 1, (y + 0.5f) / size * 2 - 1));
                // Sharper falloff below the horizon, like a dark ground under a bright sky.
                Color c = d.y >= 0 ? lerpColor(horizon, top, std::pow(d.y, 0.6f)) : lerpColor(horizon, bottom, std::pow(-d.y, 0.4f));
                std::uint8_t* p = img.at(x, y);
                p[0] = toByte(c.r);
                p[1] = toByte(c.g);
                p[2] = toByte(c.b);
            }
        faces[std::size_t(f)] = std::move(img);
    }
    return std::make_shared<CubeMap>(std::move(faces));
}

}  // namespace eng
