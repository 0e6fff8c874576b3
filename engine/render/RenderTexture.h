#pragma once
// A picture a camera draws into (Camera::targetTexture), shown through its
// texture() on materials or the GUI like any other texture, and read back
// into a CPU image when a result must be kept (a picture painted in the game).
// Rows of the result run top to bottom, like every other picture.
#include <cstdint>
#include <memory>

#include "engine/core/Image.h"
#include "engine/render/Texture.h"

namespace eng {

// Its depth buffer: 24 bits, or 16 for a small scene near its camera (half
// the memory; a software rasteriser keeps every byte of it in RAM).
enum class DepthBits { Bits24, Bits16 };

class RenderTexture {
public:
    RenderTexture(int width, int height, DepthBits depth = DepthBits::Bits24);  // each side clamped to 1..4096
    ~RenderTexture();
    RenderTexture(const RenderTexture&) = delete;
    RenderTexture& operator=(const RenderTexture&) = delete;
    static std::shared_ptr<RenderTexture> create(int width, int height, DepthBits depth = DepthBits::Bits24) {
        return std::make_shared<RenderTexture>(width, height, depth);
    }

    int width() const { return texture_->width(); }
    int height() const { return texture_->height(); }
    const std::shared_ptr<Texture>& texture() const { return texture_; }
    DepthBits depthBits() const { return depth_; }

    // What the GPU holds now, RGBA; empty (with a log line) when nothing can draw.
    Image readPixels();

    // GPU side, owned by the renderer.
    std::uint32_t gpuFramebuffer = 0, gpuDepth = 0, gpuContext = 0;

private:
    std::shared_ptr<Texture> texture_;
    DepthBits depth_;
};

}  // namespace eng
