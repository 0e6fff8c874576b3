#include "engine/render/GpuResources.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/core/Log.h"
#include "engine/render/GpuReleaseQueue.h"
#include "engine/render/ProceduralImages.h"

namespace eng {
namespace {

std::uint32_t g_nextContext = 1;

bool pictureIsWhole(const Image& img) {
    return !img.empty() && (img.channels == 1 || img.channels == 3 || img.channels == 4) &&
           img.pixels.size() == std::size_t(img.width) * img.height * img.channels;
}

GLenum formatOf(int channels) { return channels == 1 ? GL_RED : channels == 3 ? GL_RGB : GL_RGBA; }
GLint internalOf(int channels) { return channels == 1 ? GL_R8 : channels == 3 ? GL_RGB8 : GL_RGBA8; }

// 28 bytes: a software rasteriser keeps every uploaded byte in RAM, and a
// 10-bit normal lights a surface as a float one does.
struct PackedVertex {
    float pos[3];
    std::uint32_t normal;  // signed 10:10:10:2, w unused
    float uv[2];
    std::uint8_t color[4];
};

std::uint8_t unorm(float v) { return std::uint8_t(std::clamp(v, 0.f, 1.f) * 255.f + 0.5f); }

std::uint32_t snorm10(float v) {
    const auto q = std::int32_t(std::lround(std::clamp(std::isfinite(v) ? v : 0.f, -1.f, 1.f) * 511.f));
    return std::uint32_t(q) & 0x3FFu;
}

std::uint32_t packNormal(const Vec3& n) { return snorm10(n.x) | snorm10(n.y) << 10 | snorm10(n.z) << 20; }

}  // namespace

GpuResources::GpuResources() : context_(g_nextContext++) {
    const std::uint8_t px[4] = {255, 255, 255, 255};
    glGenTextures(1, &white_);
    glBindTexture(GL_TEXTURE_2D, white_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, px);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
}

GpuResources::~GpuResources() {
    releaseDead();
    glDeleteTextures(1, &white_);
    // Objects still alive keep names of this context; their gpuContext no
    // longer matches any renderer, so they upload afresh elsewhere.
}

void GpuResources::releaseDead() {
    auto& q = gpuReleaseQueue();
    for (const GpuRelease& r : q) {
        if (r.context != context_) continue;
        GLuint n = r.name;
        switch (r.kind) {
            case GpuObjectKind::Texture: glDeleteTextures(1, &n); break;
            case GpuObjectKind::Buffer: glDeleteBuffers(1, &n); break;
            case GpuObjectKind::VertexArray: glDeleteVertexArrays(1, &n); break;
            case GpuObjectKind::Framebuffer: glDeleteFramebuffers(1, &n); break;
            case GpuObjectKind::Renderbuffer: glDeleteRenderbuffers(1, &n); break;
        }
    }
    q.clear();
}

std::uint32_t GpuResources::softDotTexture() {
    if (!softDot_) {
        softDot_ = Texture::fromImage(ProceduralImages::softDot(64));
        softDot_->releasePixelsAfterUpload();  // this context's own, never read back
    }
    return texture(softDot_.get());
}

void GpuResources::uploadTexture(Texture& t) {
    const Image& img = t.image();
    bool fresh = t.gpuContext != context_ || t.gpuHandle == 0;
    if (fresh) {
        GLuint name = 0;
        glGenTextures(1, &name);
        t.gpuHandle = name;
        t.gpuContext = context_;
    }
    glBindTexture(GL_TEXTURE_2D, t.gpuHandle);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    const auto& dirty = t.dirtyRect();
    if (fresh || t.wholeImageDirty() || !dirty.any) {
        glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
        const bool compact = t.options().sixteenBitColour && img.channels >= 3;
        glTexImage2D(GL_TEXTURE_2D, 0, compact ? GL_RGB565 : internalOf(img.channels), img.width, img.height, 0, formatOf(img.channels),
                     GL_UNSIGNED_BYTE, img.pixels.data());
    } else {
        glPixelStorei(GL_UNPACK_ROW_LENGTH, img.width);
        glTexSubImage2D(GL_TEXTURE_2D, 0, dirty.x0, dirty.y0, dirty.x1 - dirty.x0, dirty.y1 - dirty.y0, formatOf(img.channels),
                        GL_UNSIGNED_BYTE, img.at(dirty.x0, dirty.y0));
        glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    }
    const TextureOptions& o = t.options();
    bool linear = o.filter == TextureFilter::Linear;
    GLint minFilter = o.mipmaps ? (linear ? GL_LINEAR_MIPMAP_LINEAR : GL_NEAREST_MIPMAP_NEAREST) : (linear ? GL_LINEAR : GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, minFilter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, linear ? GL_LINEAR : GL_NEAREST);
    GLint wrap = o.wrap == TextureWrap::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    // Set every time: a picture may change its channel count through setImage.
    const GLint grey[4] = {GL_ONE, GL_ONE, GL_ONE, GL_RED}, identity[4] = {GL_RED, GL_GREEN, GL_BLUE, GL_ALPHA};
    glTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_RGBA, img.channels == 1 ? grey : identity);
    if (o.mipmaps) glGenerateMipmap(GL_TEXTURE_2D);
    t.gpuVersion = t.version();
    t.markUploaded();
    if (t.releasesPixelsAfterUpload()) t.releasePixels();
}

std::uint32_t GpuResources::texture(const Texture* ct) {
    if (!ct) return white_;
    // The GPU fields are the renderer's bookkeeping, not the picture.
    auto* t = const_cast<Texture*>(ct);
    if (t->drawnOnGpu) return renderTargetTexture(*t);
    if (t->pixelsReleased()) {
        if (t->gpuContext == context_ && t->gpuHandle) return t->gpuHandle;
        if (t->restorePixels()) return texture(t);
        if (!warnedReleasedTexture_) {
            logLine("render: a texture whose pixels were released is drawn in another context; drawing white");
            warnedReleasedTexture_ = true;
        }
        return white_;
    }
    if (!pictureIsWhole(t->image())) {
        if (t->gpuVersion != t->version()) {
            logLine("render: texture has no usable pixels (" + std::to_string(t->width()) + "x" + std::to_string(t->height()) + "x" +
                    std::to_string(t->channels()) + "), drawing white");
            t->gpuVersion = t->version();
        }
        return white_;
    }
    if (t->gpuContext != context_ || t->gpuHandle == 0 || t->gpuVersion != t->version()) uploadTexture(*t);
    return t->gpuHandle;
}

std::uint32_t GpuResources::renderTargetTexture(Texture& t) {
    if (t.gpuContext == context_ && t.gpuHandle && t.gpuVersion == t.version()) return t.gpuHandle;
    if (t.gpuContext != context_ || !t.gpuHandle) {
        GLuint name = 0;
        glGenTextures(1, &name);
        t.gpuHandle = name;
        t.gpuContext = context_;
    }
    glBindTexture(GL_TEXTURE_2D, t.gpuHandle);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, std::max(1, t.width()), std::max(1, t.height()), 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    t.gpuVersion = t.version();
    t.markUploaded();
    return t.gpuHandle;
}

bool GpuResources::bindTarget(RenderTexture& rt) {
    std::uint32_t colour = texture(rt.texture().get());
    if (rt.gpuContext != context_ || !rt.gpuFramebuffer) {
        rt.gpuContext = context_;
        glGenFramebuffers(1, &rt.gpuFramebuffer);
        glGenRenderbuffers(1, &rt.gpuDepth);
        glBindRenderbuffer(GL_RENDERBUFFER, rt.gpuDepth);
        const bool compact = rt.depthBits() == DepthBits::Bits16;
        glRenderbufferStorage(GL_RENDERBUFFER, compact ? GL_DEPTH_COMPONENT16 : GL_DEPTH24_STENCIL8, rt.width(), rt.height());
        glBindFramebuffer(GL_FRAMEBUFFER, rt.gpuFramebuffer);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, compact ? GL_DEPTH_ATTACHMENT : GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER,
                                  rt.gpuDepth);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, rt.gpuFramebuffer);
    // Re-attached each time: the colour texture is re-made when its context changed.
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, colour, 0);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        logLine("render: render texture framebuffer incomplete; camera skipped");
        return false;
    }
    return true;
}

std::uint32_t GpuResources::cubeMap(CubeMap* c) {
    if (!c || !c->valid()) return 0;
    if (c->gpuContext == context_ && c->gpuHandle && c->gpuVersion == c->version()) return c->gpuHandle;
    if (c->gpuContext != context_ || !c->gpuHandle) {
        GLuint name = 0;
        glGenTextures(1, &name);
        c->gpuHandle = name;
        c->gpuContext = context_;
    }
    glBindTexture(GL_TEXTURE_CUBE_MAP, c->gpuHandle);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    for (int f = 0; f < 6; ++f) {
        const Image& img = c->face(f);
        glTexImage2D(GLenum(GL_TEXTURE_CUBE_MAP_POSITIVE_X + f), 0, internalOf(img.channels), img.width, img.height, 0,
                     formatOf(img.channels), GL_UNSIGNED_BYTE, img.pixels.data());
    }
    glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    for (GLenum w : {GL_TEXTURE_WRAP_S, GL_TEXTURE_WRAP_T, GL_TEXTURE_WRAP_R}) glTexParameteri(GL_TEXTURE_CUBE_MAP, w, GL_CLAMP_TO_EDGE);
    c->gpuVersion = c->version();
    return c->gpuHandle;
}

bool GpuResources::bindMesh(Mesh& m) {
    if (m.cpuDataReleased()) {
        // Only the context holding the upload can draw it; nothing is left to upload elsewhere.
        if (m.gpuContext == context_ && m.gpuVao != 0) {
            glBindVertexArray(m.gpuVao);
            return true;
        }
        if (!warnedReleasedMesh_) logLine("render: a mesh whose CPU data was released cannot be uploaded to a new context; not drawn");
        warnedReleasedMesh_ = true;
        return false;
    }
    if (m.positions.empty() || m.indices.empty()) return false;
    bool fresh = m.gpuContext != context_ || m.gpuVao == 0;
    if (fresh) {
        glGenVertexArrays(1, &m.gpuVao);
        glGenBuffers(1, &m.gpuVbo);
        glGenBuffers(1, &m.gpuIbo);
        m.gpuContext = context_;
        m.gpuVersion = 0;
    }
    glBindVertexArray(m.gpuVao);
    if (m.gpuVersion == m.version()) return true;
    if (m.dropInvalidTriangles() > 0) logLine("render: mesh had indices past its vertices; those triangles were dropped");
    if (m.indices.empty()) return false;

    // Packed in slices through a small scratch: a big merged mesh does not
    // leave a buffer of its size behind.
    constexpr std::size_t kSliceVertices = 16384;
    glBindBuffer(GL_ARRAY_BUFFER, m.gpuVbo);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(m.positions.size() * sizeof(PackedVertex)), nullptr, GL_STATIC_DRAW);
    scratch_.resize(std::min(m.positions.size(), kSliceVertices) * sizeof(PackedVertex));
    auto* out = reinterpret_cast<PackedVertex*>(scratch_.data());
    for (std::size_t first = 0; first < m.positions.size(); first += kSliceVertices) {
        const std::size_t end = std::min(m.positions.size(), first + kSliceVertices);
        for (std::size_t i = first; i < end; ++i) {
            const Vec3& p = m.positions[i];
            Vec3 n = i < m.normals.size() ? m.normals[i] : vec::up;
            Vec2 uv = i < m.uvs.size() ? m.uvs[i] : Vec2(0);
            Color c = i < m.colors.size() ? m.colors[i] : Color::white();
            out[i - first] = {{p.x, p.y, p.z}, packNormal(n), {uv.x, uv.y}, {unorm(c.r), unorm(c.g), unorm(c.b), unorm(c.a)}};
        }
        glBufferSubData(GL_ARRAY_BUFFER, GLintptr(first * sizeof(PackedVertex)), GLsizeiptr((end - first) * sizeof(PackedVertex)), out);
    }
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.gpuIbo);
    // Two bytes an index when every vertex can be named so (all but the largest meshes).
    m.gpuIndexBytes = m.positions.size() <= 65536 ? 2 : 4;
    if (m.gpuIndexBytes == 4) {
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(m.indices.size() * sizeof(std::uint32_t)), m.indices.data(), GL_STATIC_DRAW);
    } else {
        constexpr std::size_t kSliceIndices = kSliceVertices * sizeof(PackedVertex) / sizeof(std::uint16_t);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(m.indices.size() * sizeof(std::uint16_t)), nullptr, GL_STATIC_DRAW);
        scratch_.resize(std::max(scratch_.size(), std::min(m.indices.size(), kSliceIndices) * sizeof(std::uint16_t)));
        auto* narrow = reinterpret_cast<std::uint16_t*>(scratch_.data());
        for (std::size_t first = 0; first < m.indices.size(); first += kSliceIndices) {
            const std::size_t end = std::min(m.indices.size(), first + kSliceIndices);
            for (std::size_t i = first; i < end; ++i) narrow[i - first] = std::uint16_t(m.indices[i]);
            glBufferSubData(GL_ELEMENT_ARRAY_BUFFER, GLintptr(first * sizeof(std::uint16_t)), GLsizeiptr((end - first) * sizeof(std::uint16_t)),
                            narrow);
        }
    }
    if (fresh) {
        constexpr GLsizei stride = sizeof(PackedVertex);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(PackedVertex, pos)));
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 4, GL_INT_2_10_10_10_REV, GL_TRUE, stride, reinterpret_cast<void*>(offsetof(PackedVertex, normal)));
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(PackedVertex, uv)));
        glEnableVertexAttribArray(3);
        glVertexAttribPointer(3, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, reinterpret_cast<void*>(offsetof(PackedVertex, color)));
    }
    m.gpuVersion = m.version();
    if (m.releasesCpuDataAfterUpload()) m.releaseCpuData();
    return true;
}

}  // namespace eng
