#include "engine/render/RenderTexture.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/render/GpuReleaseQueue.h"
#include "engine/render/Renderer.h"

namespace eng {

RenderTexture::RenderTexture(int width, int height, DepthBits depth) : depth_(depth) {
    // Only the size: the pixels live on the GPU, and a screen-sized buffer of
    // zeros on the CPU would be megabytes nobody reads.
    Image size;
    size.width = std::clamp(width, 1, 4096);
    size.height = std::clamp(height, 1, 4096);
    size.channels = 4;
    texture_ = Texture::fromImage(std::move(size), {TextureFilter::Linear, TextureWrap::Clamp, false});
    texture_->drawnOnGpu = true;
}

RenderTexture::~RenderTexture() {
    queueGpuRelease(GpuObjectKind::Framebuffer, gpuFramebuffer, gpuContext);
    queueGpuRelease(GpuObjectKind::Renderbuffer, gpuDepth, gpuContext);
}

Image RenderTexture::readPixels() {
    Renderer* r = Renderer::instance();
    if (!r || !r->hasGL()) {
        logLine("render: no GL, a render texture cannot be read back");
        return {};
    }
    return r->readRenderTexture(*this);
}

}  // namespace eng
