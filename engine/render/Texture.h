#pragma once
// A texture keeps its pixels on the CPU side and is uploaded to the GPU
// lazily by the renderer, so headless runs and tests can create, update and
// inspect textures without a GL context.
// One-channel pictures are sampled as white with alpha = the grey value
// (glyph atlases, masks); three channels are opaque RGB. Texture coordinate
// (0, 0) is the top-left pixel (row 0), as in the 2D layer.
#include <cstdint>
#include <algorithm>
#include <memory>

#include "engine/core/Image.h"
#include "engine/render/GpuReleaseQueue.h"

namespace eng {

enum class TextureFilter { Nearest, Linear };
enum class TextureWrap { Repeat, Clamp };

struct TextureOptions {
    TextureFilter filter = TextureFilter::Linear;
    TextureWrap wrap = TextureWrap::Repeat;
    bool mipmaps = false;
};

class Texture {
public:
    Texture(Image image, TextureOptions options = {}) : image_(std::move(image)), options_(options) {}
    ~Texture() { queueGpuRelease(GpuObjectKind::Texture, gpuHandle, gpuContext); }
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;
    static std::shared_ptr<Texture> fromImage(Image image, TextureOptions options = {}) {
        return std::make_shared<Texture>(std::move(image), options);
    }

    int width() const { return image_.width; }
    int height() const { return image_.height; }
    int channels() const { return image_.channels; }
    const Image& image() const { return image_; }
    const TextureOptions& options() const { return options_; }

    // Replaces the whole picture (size and channels may change).
    void setImage(Image image) {
        image_ = std::move(image);
        ++version_;
        dirtyAll_ = true;
    }
    // Copies `part` into the picture at (x, y); channels must match. Parts
    // that reach past the edge are clipped.
    void update(const Image& part, int x, int y);

    // Read by the renderer to know when to re-upload.
    std::uint64_t version() const { return version_; }
    bool wholeImageDirty() const { return dirtyAll_; }
    struct DirtyRect { int x0 = 0, y0 = 0, x1 = 0, y1 = 0; bool any = false; };
    const DirtyRect& dirtyRect() const { return dirty_; }
    void markUploaded() { dirtyAll_ = false; dirty_ = {}; }

    // GPU side, owned by the renderer.
    std::uint32_t gpuHandle = 0;
    std::uint64_t gpuVersion = 0;
    // Set on a render target's colour: its pixels are drawn on the GPU and the
    // CPU image only gives the size, so it is never uploaded.
    bool drawnOnGpu = false;
    // Which renderer context gpuHandle belongs to (0: none). A handle from an
    // older context is stale and the texture is uploaded again.
    std::uint32_t gpuContext = 0;

private:
    Image image_;
    TextureOptions options_;
    std::uint64_t version_ = 1;
    bool dirtyAll_ = true;
    DirtyRect dirty_;
};

inline void Texture::update(const Image& part, int x, int y) {
    if (part.channels != image_.channels) return;
    int x0 = std::max(0, x), y0 = std::max(0, y);
    int x1 = std::min(image_.width, x + part.width), y1 = std::min(image_.height, y + part.height);
    if (x0 >= x1 || y0 >= y1) return;
    for (int row = y0; row < y1; ++row) {
        const std::uint8_t* src = part.at(x0 - x, row - y);
        std::copy(src, src + std::size_t(x1 - x0) * image_.channels, image_.at(x0, row));
    }
    if (!dirty_.any) dirty_ = {x0, y0, x1, y1, true};
    else dirty_ = {std::min(dirty_.x0, x0), std::min(dirty_.y0, y0), std::max(dirty_.x1, x1), std::max(dirty_.y1, y1), true};
    ++version_;
}

}  // namespace eng
