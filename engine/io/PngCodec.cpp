// libpng's simplified API: it keeps its setjmp error handling inside the
// library, so no longjmp ever crosses our C++ frames.
#include <png.h>

#include <algorithm>
#include <cstring>

#include "engine/io/ImageCodec.h"

namespace eng {
namespace {
struct PngImage {
    png_image img;
    PngImage() {
        std::memset(&img, 0, sizeof img);
        img.version = PNG_IMAGE_VERSION;
    }
    ~PngImage() { png_image_free(&img); }
    PngImage(const PngImage&) = delete;
    PngImage& operator=(const PngImage&) = delete;
};

// libpng stops once it has the pixels, so a file cut inside its final chunk
// would pass; a cut download must not.
bool hasEndChunk(std::span<const std::uint8_t> b) {
    static constexpr std::uint8_t iend[12] = {0, 0, 0, 0, 'I', 'E', 'N', 'D', 0xAE, 0x42, 0x60, 0x82};
    return std::search(b.begin(), b.end(), std::begin(iend), std::end(iend)) != b.end();
}

std::string pngMessage(const png_image& img) {
    std::string m(img.message, strnlen(img.message, sizeof img.message));
    return m.empty() ? "unknown PNG error" : m;
}
}  // namespace

ImageResult decodePng(std::span<const std::uint8_t> bytes, ImageLimits limits) {
    ImageResult r;
    if (bytes.empty()) {
        r.error = "PNG is empty";
        return r;
    }
    if (!hasEndChunk(bytes)) {
        r.error = "PNG is truncated: no end chunk";
        return r;
    }
    PngImage p;
    if (!png_image_begin_read_from_memory(&p.img, bytes.data(), bytes.size())) {
        r.error = "PNG header unreadable: " + pngMessage(p.img);
        return r;
    }
    const auto w = p.img.width, h = p.img.height;
    if (w == 0 || h == 0 || w > png_uint_32(limits.maxWidth) || h > png_uint_32(limits.maxHeight)) {
        r.error = "PNG size " + std::to_string(w) + "x" + std::to_string(h) + " is outside the limit " +
                  std::to_string(limits.maxWidth) + "x" + std::to_string(limits.maxHeight);
        return r;
    }
    const bool alpha = (p.img.format & PNG_FORMAT_FLAG_ALPHA) != 0;
    p.img.format = alpha ? PNG_FORMAT_RGBA : PNG_FORMAT_RGB;
    Image out(int(w), int(h), alpha ? 4 : 3);
    if (!png_image_finish_read(&p.img, nullptr, out.pixels.data(), 0, nullptr)) {
        r.error = "PNG data damaged: " + pngMessage(p.img);
        return r;
    }
    r.image = std::move(out);
    return r;
}

std::vector<std::uint8_t> encodePng(const Image& image) {
    if (!isConsistent(image)) return {};
    PngImage p;
    p.img.width = png_uint_32(image.width);
    p.img.height = png_uint_32(image.height);
    p.img.format = image.channels == 4 ? PNG_FORMAT_RGBA : image.channels == 3 ? PNG_FORMAT_RGB : PNG_FORMAT_GRAY;
    // Screenshots and saves happen during play: trade file size for speed.
    p.img.flags = PNG_IMAGE_FLAG_FAST;
    std::vector<std::uint8_t> out(PNG_IMAGE_PNG_SIZE_MAX(p.img));
    png_alloc_size_t size = out.size();
    if (!png_image_write_to_memory(&p.img, out.data(), &size, 0, image.pixels.data(), 0, nullptr)) return {};
    out.resize(size);
    return out;
}

}  // namespace eng
