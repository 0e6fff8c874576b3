#include "engine/render/GlRenderer.h"

#include <epoxy/gl.h>

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/ShaderSources.h"
#include "engine/scene/GameObject.h"

namespace eng {
namespace {
Vec3 rgb(const Color& c) { return {c.r, c.g, c.b}; }
}  // namespace

GlRenderer::GlRenderer() {
    ready_ = meshProgram_.build("mesh", shaders::kMeshVertex, shaders::kMeshFragment) &&
             skyProgram_.build("sky", shaders::kSkyVertex, shaders::kSkyFragment) &&
             quadProgram_.build("quad", shaders::kQuadVertex, shaders::kQuadFragment) &&
             overlayProgram_.build("overlay", shaders::kOverlayVertex, shaders::kOverlayFragment);
    if (!ready_) {
        logLine("render: shaders failed, drawing disabled");
        return;
    }
    glGenVertexArrays(1, &emptyVao_);
    glGenBuffers(1, &instanceVbo_);

    glGenVertexArrays(1, &quadVao_);
    glGenBuffers(1, &quadVbo_);
    glGenBuffers(1, &quadIbo_);
    glBindVertexArray(quadVao_);
    glBindBuffer(GL_ARRAY_BUFFER, quadVbo_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, quadIbo_);
    constexpr GLsizei qs = sizeof(QuadVertex);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, qs, reinterpret_cast<void*>(offsetof(QuadVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, qs, reinterpret_cast<void*>(offsetof(QuadVertex, uv)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, qs, reinterpret_cast<void*>(offsetof(QuadVertex, color)));

    glGenVertexArrays(1, &overlayVao_);
    glGenBuffers(1, &overlayVbo_);
    glGenBuffers(1, &overlayIbo_);
    glBindVertexArray(overlayVao_);
    glBindBuffer(GL_ARRAY_BUFFER, overlayVbo_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, overlayIbo_);
    constexpr GLsizei os = sizeof(Vertex2D);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, os, reinterpret_cast<void*>(offsetof(Vertex2D, pos)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, os, reinterpret_cast<void*>(offsetof(Vertex2D, uv)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, os, reinterpret_cast<void*>(offsetof(Vertex2D, color)));
    glBindVertexArray(0);

    for (GlProgram* p : {&meshProgram_, &quadProgram_, &overlayProgram_}) {
        p->use();
        p->set("uTex", 0);
    }
    meshProgram_.use();
    meshProgram_.set("uCube", 1);
    glUseProgram(0);
}

GlRenderer::~GlRenderer() {
    if (!ready_) return;
    glDeleteVertexArrays(1, &emptyVao_);
    glDeleteBuffers(1, &instanceVbo_);
    glDeleteVertexArrays(1, &quadVao_);
    glDeleteBuffers(1, &quadVbo_);
    glDeleteBuffers(1, &quadIbo_);
    glDeleteVertexArrays(1, &overlayVao_);
    glDeleteBuffers(1, &overlayVbo_);
    glDeleteBuffers(1, &overlayIbo_);
}

void GlRenderer::renderScene() {
    gpu_.releaseDead();
    glBindFramebuffer(GL_FRAMEBUFFER, target_);
    int w = std::max(1, Screen::width()), h = std::max(1, Screen::height());
    glViewport(0, 0, w, h);
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    cameras_.assign(Camera::allEnabled().begin(), Camera::allEnabled().end());
    // Cameras that draw into pictures go first, so the screen's cameras can show those pictures this frame.
    // Insertion sort: stable, and unlike std::stable_sort it never allocates; there are only a few cameras.
    auto before = [](const Camera* a, const Camera* b) {
        bool at = a->targetTexture != nullptr, bt = b->targetTexture != nullptr;
        return at != bt ? at : a->depth < b->depth;
    };
    for (std::size_t i = 1; i < cameras_.size(); ++i)
        for (std::size_t j = i; j > 0 && before(cameras_[j], cameras_[j - 1]); --j) std::swap(cameras_[j], cameras_[j - 1]);
    if (cameras_.empty()) {
        // Nothing looks at the scene: show black rather than last frame's leftovers.
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    for (Camera* c : cameras_) drawCamera(*c);
    stats_.cameras = int(cameras_.size());
}

void GlRenderer::drawCamera(const Camera& cam) {
    ViewState v;
    v.camera = &cam;
    v.flipY = cam.targetTexture != nullptr;
    if (v.flipY && !gpu_.bindTarget(*cam.targetTexture)) {
        glBindFramebuffer(GL_FRAMEBUFFER, target_);
        return;
    }
    Vec2 size = glm::max(cam.targetSize(), Vec2(1));
    v.viewportX = int(std::clamp(cam.rect.x, 0.f, 1.f) * size.x);
    v.viewportY = int(std::clamp(cam.rect.y, 0.f, 1.f) * size.y);
    v.viewportW = std::max(1, int(std::clamp(cam.rect.width, 0.f, 1.f) * size.x));
    v.viewportH = std::max(1, int(std::clamp(cam.rect.height, 0.f, 1.f) * size.y));
    if (v.flipY) v.viewportY = int(size.y) - v.viewportY - v.viewportH;
    v.view = cam.viewMatrix();
    v.projection = cam.projectionMatrix(float(v.viewportW) / float(v.viewportH));
    if (v.flipY) v.projection = glm::scale(Mat4(1.f), Vec3(1, -1, 1)) * v.projection;
    flipWinding_ = v.flipY;
    vertexLit_ = cam.vertexLit;
    v.viewProjection = v.projection * v.view;
    v.frustum = Frustum::fromViewProjection(v.viewProjection);
    const Transform& t = cam.transform();
    v.position = t.position();
    v.forward = t.forward();
    v.right = t.right();
    v.up = t.up();

    glViewport(v.viewportX, v.viewportY, v.viewportW, v.viewportH);
    glScissor(v.viewportX, v.viewportY, v.viewportW, v.viewportH);
    glEnable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    const Color& bg = cam.backgroundColor;
    switch (cam.clearFlags) {
        case CameraClear::Skybox: glClear(GL_DEPTH_BUFFER_BIT); break;
        case CameraClear::SolidColor:
            glClearColor(bg.r, bg.g, bg.b, bg.a);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            break;
        case CameraClear::DepthOnly: glClear(GL_DEPTH_BUFFER_BIT); break;
        case CameraClear::Nothing: break;
    }
    glDisable(GL_SCISSOR_TEST);

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    setFrontFace(false);
    glDisable(GL_BLEND);

    collectMeshes(v);
    drawMeshItems(v, opaque_, false);
    // The sky after opaque geometry: covered pixels fail the depth test early.
    if (cam.clearFlags == CameraClear::Skybox) drawSky(v);
    collectEffects(v);
    drawMeshItems(v, blended_, true);
    drawQuads(v, quads_);
    drawQuads(v, flares_);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    flipWinding_ = false;
    if (v.flipY) glBindFramebuffer(GL_FRAMEBUFFER, target_);
}

void GlRenderer::setFrontFace(bool mirrored) const {
    // See Mesh.h: cross(b - a, c - a) is the front; the view mirrors z, which
    // makes fronts clockwise, and each further mirror swaps them again.
    glFrontFace(mirrored != flipWinding_ ? GL_CCW : GL_CW);
}

void GlRenderer::setFogUniforms(GlProgram& p) const {
    const RenderSettings& rs = RenderSettings::current();
    p.set("uFogOn", rs.fog ? 1 : 0);
    float mode = rs.fogMode == FogMode::Linear ? 0.f : rs.fogMode == FogMode::Exponential ? 1.f : 2.f;
    p.set("uFog", Vec4(mode, rs.fogDensity, rs.fogStartDistance, rs.fogEndDistance));
    p.set("uFogColor", rgb(rs.fogColor));
}

void GlRenderer::drawSky(const ViewState& v) {
    const RenderSettings& rs = RenderSettings::current();
    const Light* sun = Light::sun();
    skyProgram_.use();
    // Rotation only: the sky is infinitely far, so the camera's position must not move it.
    Mat4 viewRot = Mat4(glm::mat3(v.view));
    skyProgram_.set("uInvViewProj", glm::inverse(v.projection * viewRot));
    skyProgram_.set("uTop", rgb(rs.sky.top));
    skyProgram_.set("uHorizon", rgb(rs.sky.horizon));
    skyProgram_.set("uGround", rgb(rs.sky.ground));
    skyProgram_.set("uSunDir", sun ? sun->direction() : Vec3(0, -1, 0));
    Color sc = sun ? sun->color : Color::black();
    float si = sun ? sun->intensity : 0.f;
    skyProgram_.set("uSunColor", Vec3(sc.r, sc.g, sc.b) * si);
    skyProgram_.set("uSunSize", rs.sky.sunSize);
    skyProgram_.set("uSunGlow", rs.sky.sunGlow);
    skyProgram_.set("uFogOn", rs.fog ? 1 : 0);
    skyProgram_.set("uFogColor", rgb(rs.fogColor));
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glBindVertexArray(emptyVao_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    countDraw(1);
    glEnable(GL_CULL_FACE);
    glDepthMask(GL_TRUE);
}

Image GlRenderer::readFrame() const {
    int w = std::max(1, Screen::width()), h = std::max(1, Screen::height());
    Image img(w, h, 4);
    std::vector<std::uint8_t> raw(img.pixels.size());
    glBindFramebuffer(GL_FRAMEBUFFER, target_);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, raw.data());
    // GL rows run bottom to top; pictures run top to bottom.
    std::size_t row = std::size_t(w) * 4;
    for (int y = 0; y < h; ++y) std::copy_n(raw.data() + std::size_t(h - 1 - y) * row, row, img.at(0, y));
    for (std::size_t i = 3; i < img.pixels.size(); i += 4) img.pixels[i] = 255;
    return img;
}

void GlRenderer::finish() const { glFinish(); }

Image GlRenderer::readTarget(RenderTexture& rt) {
    if (!gpu_.bindTarget(rt)) {
        glBindFramebuffer(GL_FRAMEBUFFER, target_);
        return {};
    }
    Image img(rt.width(), rt.height(), 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    // Targets are drawn top row first (see ViewState::flipY): no flip here.
    glReadPixels(0, 0, img.width, img.height, GL_RGBA, GL_UNSIGNED_BYTE, img.pixels.data());
    glBindFramebuffer(GL_FRAMEBUFFER, target_);
    return img;
}

RenderStats GlRenderer::finishFrame() {
    pacer_.frameSubmitted();
    RenderStats s = stats_;
    stats_ = {};
    return s;
}

}  // namespace eng
