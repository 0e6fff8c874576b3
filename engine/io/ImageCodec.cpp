#include "engine/io/ImageCodec.h"

namespace eng {

bool looksLikePng(std::span<const std::uint8_t> b) {
    static constexpr std::uint8_t sig[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    return b.size() >= 8 && std::equal(sig, sig + 8, b.begin());
}

bool looksLikeJpeg(std::span<const std::uint8_t> b) {
    return b.size() >= 3 && b[0] == 0xFF && b[1] == 0xD8 && b[2] == 0xFF;
}

ImageResult decodeImage(std::span<const std::uint8_t> bytes, ImageLimits limits) {
    if (looksLikePng(bytes)) return decodePng(bytes, limits);
    if (looksLikeJpeg(bytes)) return decodeJpeg(bytes, limits);
    ImageResult r;
    r.error = bytes.empty() ? "picture is empty" : "picture is neither PNG nor JPEG";
    return r;
}

bool isConsistent(const Image& image) {
    if (image.width <= 0 || image.height <= 0) return false;
    if (image.channels != 1 && image.channels != 3 && image.channels != 4) return false;
    return image.pixels.size() == std::size_t(image.width) * std::size_t(image.height) * std::size_t(image.channels);
}

}  // namespace eng
