#include "engine/render/Renderer.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "engine/render/DrawList2D.h"
#include "engine/render/GlRenderer.h"

namespace eng {
namespace {
// FNV-1a over the layer's bytes and its pictures' identities: equal layers
// draw the same pixels over the same 3D view.
std::uint64_t fingerprint(const DrawList2D& layer) {
    std::uint64_t h = 1469598103934665603ull;
    auto mix = [&h](const void* data, std::size_t bytes) {
        const auto* p = static_cast<const unsigned char*>(data);
        for (std::size_t i = 0; i < bytes; ++i) h = (h ^ p[i]) * 1099511628211ull;
    };
    mix(layer.vertices.data(), layer.vertices.size() * sizeof(Vertex2D));
    mix(layer.indices.data(), layer.indices.size() * sizeof(std::uint32_t));
    for (const DrawCmd2D& c : layer.commands) {
        const Texture* t = c.texture.get();
        const std::uint64_t version = t ? t->version() : 0;
        const int fields[] = {int(c.firstIndex), int(c.indexCount), c.clip, c.clipX, c.clipY, c.clipW, c.clipH, c.additive};
        mix(&t, sizeof t);
        mix(&version, sizeof version);
        mix(fields, sizeof fields);
    }
    return h;
}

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
    // Held frames wait for present(), which knows whether anything changed.
    sceneDeferred_ = keepUnchanged_;
    if (gl_ && !sceneDeferred_) gl_->renderScene();
}

void Renderer::present() {
    const std::uint64_t layer = fingerprint(frameOverlay());
    const bool deferred = std::exchange(sceneDeferred_, false);
    if (deferred && layer == shownLayer_ && !captureRequested_) {
        frameOverlay().clear();
        return;
    }
    shownLayer_ = layer;
    ++framesShown_;
    if (gl_) {
        if (deferred) gl_->renderScene();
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
