#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>

#include "engine/render/Billboard.h"
#include "engine/render/BlobShadow.h"
#include "engine/render/Camera.h"
#include "engine/render/GlRenderer.h"
#include "engine/render/LensFlare.h"
#include "engine/render/ParticleSystem.h"
#include "engine/core/Time.h"
#include "engine/render/ProceduralImages.h"
#include "engine/scene/GameObject.h"

namespace eng {
namespace {

bool visibleTo(const Camera& cam, const Component* c) {
    int layer = c->gameObject()->layer;
    return layer >= 0 && layer < 32 && (cam.cullingMask & (1u << unsigned(layer)));
}

void addBlobShadows(QuadBatch& out, const Camera& cam, const Texture* blob) {
    for (BlobShadow* s : EnabledList<BlobShadow>::all()) {
        if (!visibleTo(cam, s)) continue;
        BlobShadow::Placement p = s->place();
        if (!p.visible) continue;
        // The patch follows the object's heading, laid flat on the ground.
        Vec3 fwd = s->transform().forward();
        fwd -= p.normal * glm::dot(fwd, p.normal);
        if (glm::length(fwd) < 1e-4f) fwd = glm::cross(vec::right, p.normal);
        fwd = glm::normalize(fwd);
        Vec3 right = glm::normalize(glm::cross(p.normal, fwd));
        Vec3 c = p.point + p.normal * 0.02f;
        out.addFacing(blob, RenderMode::Transparent, c, right, fwd, s->size, {0, 0, 0, p.alpha});
    }
}

void addBillboards(QuadBatch& out, const ViewState& v) {
    for (Billboard* b : EnabledList<Billboard>::all()) {
        if (!visibleTo(*v.camera, b)) continue;
        const Transform& t = b->transform();
        Vec3 pos = t.position(), scale = t.lossyScale();
        Vec3 right = v.right, up = v.up;
        if (b->facing == BillboardFacing::Upright) {
            Vec3 toCam = v.position - pos;
            toCam.y = 0;
            if (glm::length(toCam) < 1e-4f) toCam = -v.forward;
            up = vec::up;
            right = glm::normalize(glm::cross(up, glm::normalize(toCam)));
        } else if (b->facing == BillboardFacing::Fixed) {
            right = t.right();
            up = t.up();
        }
        Vec2 size = b->size * Vec2(scale.x, scale.y);
        out.addFacing(b->texture.get(), b->renderMode, pos, right, up, size, b->color, true, b->uvMin, b->uvMax);
    }
}

}  // namespace

void GlRenderer::collectEffects(const ViewState& v) {
    quads_.clear();
    flares_.clear();
    const Camera& cam = *v.camera;
    // A firmer core than the particle dot: a shadow is dark under the object and soft only at its rim.
    if (!blobTexture_) {
        blobTexture_ = Texture::fromImage(ProceduralImages::softDot(64, 0.45f));
        blobTexture_->releasePixelsAfterUpload();  // drawn only by this renderer, never read back
    }
    addBlobShadows(quads_, cam, blobTexture_.get());
    addBillboards(quads_, v);

    for (ParticleSystem* ps : EnabledList<ParticleSystem>::all()) {
        if (!visibleTo(cam, ps) || ps->particleCount() == 0) continue;
        const auto& parts = ps->particles();
        sortScratch_.clear();
        for (std::size_t i = 0; i < parts.size(); ++i)
            sortScratch_.emplace_back(glm::length(ps->worldPosition(parts[i]) - v.position), i);
        // Alpha-blended particles need far-to-near order; additive ones do not.
        if (ps->renderMode == RenderMode::Transparent)
            std::sort(sortScratch_.begin(), sortScratch_.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
        for (const auto& [d, i] : sortScratch_) {
            const Particle& p = parts[i];
            float t = std::clamp(p.age / p.lifetime, 0.f, 1.f);
            float size = p.size * (1.f + (ps->endSizeFactor - 1.f) * t);
            Color c = p.color;
            if (ps->fadeOut) c.a *= (1.f - t) * std::min(1.f, t * 12.f + 0.2f);
            quads_.addFacing(ps->texture.get(), ps->renderMode, ps->worldPosition(p), v.right, v.up, {size, size}, c);
        }
    }

    // Flares on a plane just past the near plane, so they land on the right
    // pixels with the ordinary quad pipeline and sit over everything.
    const Camera& c = cam;
    float planeDist = std::max(c.nearClipPlane * 2.f, 0.01f);
    float halfH = c.orthographic ? c.orthographicSize : planeDist * std::tan(glm::radians(c.fieldOfView) * 0.5f);
    float aspect = float(v.viewportW) / float(v.viewportH);
    Vec3 planeCentre = v.position + v.forward * planeDist;
    auto onPlane = [&](const Vec2& ndc) { return planeCentre + v.right * (ndc.x * halfH * aspect) + v.up * (ndc.y * halfH); };
    if (!ringTexture_) {
        ringTexture_ = Texture::fromImage(ProceduralImages::ring(64));
        ringTexture_->releasePixelsAfterUpload();
    }
    for (LensFlare* f : EnabledList<LensFlare>::all()) {
        if (!visibleTo(cam, f) || f->brightness <= 0.f) continue;
        Vec3 world = f->directional ? v.position - f->transform().forward() * (c.farClipPlane * 0.5f) : f->transform().position();
        Vec4 clip = v.viewProjection * Vec4(world, 1.f);
        if (clip.w <= 1e-4f) continue;
        Vec2 ndc = Vec2(clip) / clip.w;
        if (v.flipY) ndc.y = -ndc.y;  // back to the camera's own up
        float edge = std::max(std::abs(ndc.x), std::abs(ndc.y));
        if (edge > 1.15f || (!f->directional && clip.z / clip.w > 1.f)) continue;
        float fade = std::clamp((1.15f - edge) / 0.3f, 0.f, 1.f);
        if (f->fadeDistance > 0.f) fade *= std::clamp(1.f - glm::length(world - v.position) / f->fadeDistance, 0.f, 1.f);
        if (LensFlare::occlusionTest) {
            bool blocked = LensFlare::occlusionTest(v.position, world, *f);
            float step = f->fadeSeconds > 0.f ? Time::unscaledDeltaTime() / f->fadeSeconds : 1.f;
            f->visibility = std::clamp(f->visibility + (blocked ? -step : step), 0.f, 1.f);
        } else {
            f->visibility = 1.f;
        }
        fade *= f->visibility;
        if (fade <= 0.f) continue;
        float b = f->brightness * fade;
        // Size grows slower than intensity, so a dim flare is small but still a glow.
        float glow = f->size * std::sqrt(b) * halfH * 2.f;
        Color col = f->color;
        // A wide soft halo and a small hot core read as a light source.
        flares_.addFacing(f->texture.get(), RenderMode::Additive, onPlane(ndc), v.right, v.up, {glow, glow},
                          {col.r, col.g, col.b, std::min(1.f, b)}, false);
        flares_.addFacing(f->texture.get(), RenderMode::Additive, onPlane(ndc), v.right, v.up, {glow * 0.3f, glow * 0.3f},
                          {1.f, 1.f, 1.f, std::min(1.f, b)}, false);
        if (!f->ghosts) continue;
        // Ghosts along the line through the centre, smaller and fainter.
        const float along[4] = {0.45f, 0.8f, 1.25f, 1.7f};
        const float sizes[4] = {0.18f, 0.1f, 0.26f, 0.14f};
        for (int k = 0; k < 4; ++k) {
            Vec2 g = ndc * (1.f - along[k]);
            float s = glow * sizes[k];
            Color gc{col.r * 0.6f, col.g * 0.8f, col.b, std::min(1.f, 0.35f * b)};
            flares_.addFacing(k % 2 ? ringTexture_.get() : nullptr, RenderMode::Additive, onPlane(g), v.right, v.up, {s, s}, gc, false);
        }
    }
}

void GlRenderer::ensureQuadIndices(std::size_t quads) {
    if (quads <= quadIndexCapacity_) return;
    std::size_t cap = std::max<std::size_t>(1024, quads * 2);
    std::vector<std::uint32_t> idx;
    idx.reserve(cap * 6);
    for (std::uint32_t q = 0; q < cap; ++q)
        for (std::uint32_t k : {0u, 1u, 2u, 0u, 2u, 3u}) idx.push_back(q * 4 + k);
    glBindVertexArray(quadVao_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, quadIbo_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(idx.size() * 4), idx.data(), GL_DYNAMIC_DRAW);
    quadIndexCapacity_ = cap;
}

void GlRenderer::drawQuads(const ViewState& v, const QuadBatch& batch) {
    auto groups = batch.groups();
    std::size_t total = 0, largest = 0;
    for (const QuadGroup& g : groups) {
        total += g.vertices.size();
        largest = std::max(largest, g.quadCount());
    }
    if (total == 0) return;
    quadScratch_.clear();
    for (const QuadGroup& g : groups) quadScratch_.insert(quadScratch_.end(), g.vertices.begin(), g.vertices.end());
    ensureQuadIndices(largest);
    glBindVertexArray(quadVao_);
    glBindBuffer(GL_ARRAY_BUFFER, quadVbo_);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(quadScratch_.size() * sizeof(QuadVertex)), quadScratch_.data(), GL_STREAM_DRAW);

    quadProgram_.use();
    quadProgram_.set("uViewProj", v.viewProjection);
    quadProgram_.set("uCameraPos", v.position);
    setFogUniforms(quadProgram_);
    glEnable(GL_BLEND);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(-1.f, -2.f);  // ground patches must win against the ground they lie on
    glActiveTexture(GL_TEXTURE0);
    GLint base = 0;
    for (const QuadGroup& g : groups) {
        if (g.vertices.empty()) continue;
        bool additive = g.mode == RenderMode::Additive;
        quadProgram_.set("uAdditive", additive ? 1 : 0);
        if (additive) glBlendFunc(GL_ONE, GL_ONE);
        else glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        if (g.depthTest) glEnable(GL_DEPTH_TEST);
        else glDisable(GL_DEPTH_TEST);
        glBindTexture(GL_TEXTURE_2D, g.texture ? gpu_.texture(g.texture) : gpu_.softDotTexture());
        glDrawElementsBaseVertex(GL_TRIANGLES, GLsizei(g.quadCount() * 6), GL_UNSIGNED_INT, nullptr, base);
        countDraw(g.quadCount() * 2);
        base += GLint(g.vertices.size());
    }
    glDisable(GL_POLYGON_OFFSET_FILL);
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_CULL_FACE);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glBindVertexArray(0);
}

}  // namespace eng
