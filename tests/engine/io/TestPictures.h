#pragma once
// Pictures for codec tests: smooth enough that JPEG's error stays small.
#include <cstdint>
#include <vector>

#include "engine/core/Image.h"

inline eng::Image gradientPicture(int w, int h, int channels) {
    eng::Image img(w, h, channels);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            std::uint8_t* p = img.at(x, y);
            const std::uint8_t v[4] = {std::uint8_t(x * 255 / (w - 1)), std::uint8_t(y * 255 / (h - 1)),
                                       std::uint8_t((x + y) * 127 / (w + h - 2)), std::uint8_t(255 - (x * 200 / (w - 1)))};
            for (int c = 0; c < channels; ++c) p[c] = v[c];
        }
    return img;
}

// Mean absolute difference over the channels both pictures have.
inline double meanError(const eng::Image& a, const eng::Image& b, int channels) {
    double sum = 0;
    for (int y = 0; y < a.height; ++y)
        for (int x = 0; x < a.width; ++x)
            for (int c = 0; c < channels; ++c) sum += std::abs(int(a.at(x, y)[c]) - int(b.at(x, y)[c]));
    return sum / (double(a.width) * a.height * channels);
}
