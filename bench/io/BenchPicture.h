#pragma once
// A 1024 x 1024 picture that compresses like a painted car texture: smooth
// areas, hard-edged stamps and some grain (a pure gradient would flatter the codecs).
#include <algorithm>
#include <cstdint>

#include "engine/core/Image.h"

inline eng::Image paintedTexture(int channels, int size = 1024) {
    eng::Image img(size, size, channels);
    std::uint32_t seed = 12345;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            seed = seed * 1664525u + 1013904223u;
            const int grain = int(seed >> 28) - 8;
            const bool stamp = ((x / 96) + (y / 80)) % 5 == 0;
            std::uint8_t* p = img.at(x, y);
            const int base[4] = {stamp ? 230 : x * 200 / size, stamp ? 40 : y * 180 / size, stamp ? 30 : 120, 255};
            for (int c = 0; c < channels; ++c) p[c] = std::uint8_t(std::clamp(base[c] + (c < 3 ? grain : 0), 0, 255));
        }
    return img;
}
