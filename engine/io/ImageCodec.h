#pragma once
// JPEG and PNG to and from the CPU picture the renderer uploads. Decoders read
// the header first and refuse sizes above the limits before allocating, so a
// hostile header cannot make us reserve gigabytes; any damage (truncation,
// garbage, a decoder warning) is an error, never a half-filled picture.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "engine/core/Image.h"

namespace eng {

struct ImageLimits {
    int maxWidth = 8192, maxHeight = 8192;
};

struct ImageResult {
    Image image;
    std::string error;  // empty on success
    bool ok() const { return error.empty() && !image.empty(); }
};

// PNG: RGBA when the file has transparency, RGB otherwise (grey is widened).
ImageResult decodePng(std::span<const std::uint8_t> bytes, ImageLimits limits = {});
// JPEG: always RGB.
ImageResult decodeJpeg(std::span<const std::uint8_t> bytes, ImageLimits limits = {});
// Picks the decoder from the file signature.
ImageResult decodeImage(std::span<const std::uint8_t> bytes, ImageLimits limits = {});

bool looksLikePng(std::span<const std::uint8_t> bytes);
bool looksLikeJpeg(std::span<const std::uint8_t> bytes);

// Both return an empty vector on failure (an empty or inconsistent image).
std::vector<std::uint8_t> encodePng(const Image& image);
// Baseline JPEG, RGB 4:2:0; an RGBA image drops its alpha. quality 1..100.
std::vector<std::uint8_t> encodeJpeg(const Image& image, int quality);

// True when the image's fields describe its pixel buffer.
bool isConsistent(const Image& image);

}  // namespace eng
