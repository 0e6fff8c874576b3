#include "engine/render/Renderer.h"

#include <algorithm>
#include <vector>

#include "engine/render/DrawList2D.h"
#include "engine/render/GlRenderer.h"

namespace eng {
namespace {
// Live renderers, newest last: a list rather than one pointer, so they may die in any order.
std::vector<Renderer*>& liveRenderers() {
    static std::vector<Renderer*> live;
    return live;
}
}  // namespace

Renderer* Renderer::instance() { return liveRenderers().empty() ? nullptr : liveRenderers().back(); }

Image Renderer::readRenderTexture(RenderTexture& target) { return gl_ ? gl_->readTarget(target) : Image(); }

Renderer::Renderer(bool useGL) {
    liveRenderers().push_back(this);
    if (useGL) {
        gl_ = std::make_unique<GlRenderer>();
        if (!gl_->ready()) gl_.reset();
    }
}

Renderer::~Renderer() {
    auto& live = liveRenderers();
    live.erase(std::remove(live.begin(), live.end(), this), live.end());
}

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
