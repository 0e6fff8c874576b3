#include "engine/render/Renderer.h"

#include "engine/render/DrawList2D.h"
#include "engine/render/GlRenderer.h"

namespace eng {

Renderer::Renderer(bool useGL) {
    if (useGL) {
        gl_ = std::make_unique<GlRenderer>();
        if (!gl_->ready()) gl_.reset();
    }
}

Renderer::~Renderer() = default;

void Renderer::setTargetFramebuffer(std::uint32_t framebuffer) {
    if (gl_) gl_->setTargetFramebuffer(framebuffer);
}

Image Renderer::takeCapture() {
    Image out = std::move(capture_);
    capture_ = Image();
    return out;
}

Image Renderer::readFrame() const { return gl_ ? gl_->readFrame() : Image(); }

void Renderer::finish() {
    if (gl_) gl_->finish();
}

void Renderer::render() {
    if (gl_) gl_->renderScene();
}

void Renderer::present() {
    if (gl_) {
        gl_->drawOverlay(frameOverlay());
        if (captureRequested_) capture_ = gl_->readFrame();
        lastStats_ = gl_->finishFrame();
    } else {
        lastStats_ = {};
    }
    captureRequested_ = false;
    frameOverlay().clear();
    if (presentHook_) presentHook_();
}

}  // namespace eng
