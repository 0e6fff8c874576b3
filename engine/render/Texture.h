#pragma once
// A texture keeps its pixels on the CPU side and is uploaded to the GPU
// lazily by the renderer, so headless runs and tests can create, update and
// inspect textures without a GL context.
// One-channel pictures are sampled as white with alpha = the grey value
// (glyph atlases, masks); three channels are opaque RGB. Texture coordinate
// (0, 0) is the top-left pixel (row 0), as in the 2D layer.
// A picture nothing reads back on the CPU may give up its pixels once
// uploaded (`releasePixelsAfterUpload`), as meshes do: size and channels
// stay; a later read or edit aborts a debug build (a release build logs it).
// A picture drawn by code (`drawn`) gives them up too, and is simply drawn
// again when a reader or another GL context needs them.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <algorithm>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Image.h"
#include "engine/core/Log.h"
#include "engine/render/GpuReleaseQueue.h"

namespace eng {

enum class TextureFilter { Nearest, Linear };
enum class TextureWrap { Repeat, Clamp };

struct TextureOptions {
    TextureFilter filter = TextureFilter::Linear;
    TextureWrap wrap = TextureWrap::Repeat;
    bool mipmaps = false;
    // Kept on the GPU in 16 bits (5:6:5, no alpha): for opaque pictures of flat
    // colours such as a map, at half the memory; gradients would band.
    bool sixteenBitColour = false;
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
    // Drawn now, its pixels freed once uploaded; `draw` must give the same
    // picture each time it is called.
    static std::shared_ptr<Texture> drawn(std::function<Image()> draw, TextureOptions options = {}) {
        auto t = std::make_shared<Texture>(draw(), options);
        t->redraw_ = std::move(draw);
        t->releaseAfterUpload_ = true;
        return t;
    }

    int width() const { return image_.width; }
    int height() const { return image_.height; }
    int channels() const { return image_.channels; }
    const Image& image() const {
        requirePixels("image");
        return image_;
    }
    const TextureOptions& options() const { return options_; }

    // Replaces the whole picture (size and channels may change).
    void setImage(Image image) {
        if (!requirePixels("setImage")) return;
        keepEdits();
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

    // Frees the pixels right after the next upload (only the context that
    // uploaded it can draw it then).
    void releasePixelsAfterUpload() { releaseAfterUpload_ = true; }
    bool releasesPixelsAfterUpload() const { return releaseAfterUpload_; }
    void releasePixels();  // the renderer's, once uploaded
    bool pixelsReleased() const { return pixelsReleased_; }
    // Draws released pixels again; false when they cannot be (not `drawn`).
    bool restorePixels() const;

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
    // False when the pixels are gone (a debug build aborts there): `what` needed them.
    bool requirePixels(const char* what) const;
    // An edited drawn picture is no longer what its drawing gives: keep it whole
    // from now on. Other pictures keep whatever release they were asked for.
    void keepEdits() {
        if (!redraw_) return;
        redraw_ = nullptr;
        releaseAfterUpload_ = false;
    }

    // Mutable: drawing released pixels again changes no picture.
    mutable Image image_;
    std::function<Image()> redraw_;
    TextureOptions options_;
    std::uint64_t version_ = 1;
    bool dirtyAll_ = true;
    DirtyRect dirty_;
    bool releaseAfterUpload_ = false;
    mutable bool pixelsReleased_ = false;
};

// Header-only: the UI edits textures (the glyph atlas) without linking the renderer.
inline bool Texture::restorePixels() const {
    if (!pixelsReleased_) return true;
    if (!redraw_) return false;
    Image again = redraw_();
    if (again.width != image_.width || again.height != image_.height || again.channels != image_.channels) {
        logLine("render: a drawn picture came out at another size when drawn again; kept released");
        return false;
    }
    image_ = std::move(again);
    pixelsReleased_ = false;
    return true;
}

inline bool Texture::requirePixels(const char* what) const {
    if (!pixelsReleased_ || restorePixels()) return true;
    const std::string message = std::string("render: ") + what + " on a texture whose pixels were released after upload";
    logLine(message);
#ifndef NDEBUG
    std::fprintf(stderr, "%s\n", message.c_str());  // even with the log quiet or in a file
    std::abort();  // a late reader: find it now rather than read an empty picture later
#else
    return false;
#endif
}

inline void Texture::releasePixels() {
    if (pixelsReleased_) return;
    // Swapped out, not cleared: clear() keeps the capacity. Width, height and channels stay.
    std::vector<std::uint8_t>().swap(image_.pixels);
    pixelsReleased_ = true;
}

inline void Texture::update(const Image& part, int x, int y) {
    if (!requirePixels("update")) return;
    if (part.channels != image_.channels) return;
    keepEdits();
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
