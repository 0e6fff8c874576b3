#include <epoxy/gl.h>

#include <algorithm>

#include "engine/render/Camera.h"
#include "engine/render/GlRenderer.h"
#include "engine/render/GpuReleaseQueue.h"
#include "engine/render/Light.h"
#include "engine/render/MeshInstances.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/RenderSettings.h"
#include "engine/scene/GameObject.h"

namespace eng {
namespace {
Vec3 rgb(const Color& c) { return {c.r, c.g, c.b}; }
}  // namespace

void GlRenderer::collectMeshes(const ViewState& v) {
    opaque_.clear();
    blended_.clear();
    const Camera& cam = *v.camera;
    // Static meshes that give up their CPU arrays are uploaded even while out
    // of view, a slice of them per camera pass, so their arrays do not wait in
    // memory until the player first looks their way.
    constexpr std::size_t kBackgroundUploadVertices = 65536;
    std::size_t uploadBudget = kBackgroundUploadVertices;
    // One renderer or instance group: culled by its sphere, else one item per sub-mesh.
    auto collect = [&](Mesh& mesh, const std::vector<std::shared_ptr<Material>>& mats, MeshInstances* group, int layer, const Mat4& model,
                       const Vec4& sphere) {
        Vec3 centre(sphere);
        if (!v.frustum.intersectsSphere(centre, sphere.w) ||
            !withinLayerCullDistance(cam, layer, v.position, v.forward, centre, sphere.w)) {
            ++stats_.culledRenderers;
            if (uploadBudget > 0 && mesh.releasesCpuDataAfterUpload() && !mesh.cpuDataReleased()) {
                uploadBudget -= std::min(uploadBudget, mesh.vertexCount());
                gpu_.bindMesh(mesh);
            }
            return;
        }
        ++stats_.visibleRenderers;
        float distance = glm::length(centre - v.position);
        // A group's copies each know their own winding (see drawGroup).
        bool mirrored = !group && glm::determinant(glm::mat3(model)) < 0.f;
        std::size_t ranges = std::max<std::size_t>(1, mesh.submeshes.size());
        for (std::size_t i = 0; i < ranges; ++i) {
            Material* m = mats[std::min(i, mats.size() - 1)].get();
            if (!m) continue;
            std::uint32_t first = mesh.submeshes.empty() ? 0 : mesh.submeshes[i].firstIndex;
            std::uint32_t count = mesh.submeshes.empty() ? std::uint32_t(mesh.indexCount()) : mesh.submeshes[i].indexCount;
            (m->transparent() ? blended_ : opaque_).push_back({&mesh, group, m, first, count, model, distance, mirrored});
        }
    };
    auto seen = [&](int layer) { return layer >= 0 && layer <= 31 && (cam.cullingMask & (1u << unsigned(layer))); };
    for (MeshRenderer* r : EnabledList<MeshRenderer>::all()) {
        if (r->batched || !r->mesh || r->sharedMaterials().empty()) continue;
        int layer = r->gameObject()->layer;
        if (!seen(layer)) continue;
        Mat4 model = r->transform().localToWorldMatrix();
        collect(*r->mesh, r->sharedMaterials(), nullptr, layer, model, r->boundingSphereUnder(model));
    }
    for (MeshInstances* g : EnabledList<MeshInstances>::all()) {
        if (!g->mesh() || g->sharedMaterials().empty() || g->instanceCount() == 0) continue;
        int layer = g->gameObject()->layer;
        if (!seen(layer)) continue;
        Mat4 model = g->transform().localToWorldMatrix();
        collect(*g->mesh(), g->sharedMaterials(), g, layer, model, g->boundingSphereUnder(model));
    }
    // Opaque grouped so that copies of one mesh with one material sit side by
    // side and draw as one instanced call (vehicles, trees, lamps: a draw costs
    // far more than its triangles on a software rasteriser); near to far within
    // a group. Blended far to near, additive after alpha-blended so glows sit on top.
    std::sort(opaque_.begin(), opaque_.end(), [](const DrawItem& a, const DrawItem& b) {
        if (a.material != b.material) return a.material < b.material;
        if (a.mesh != b.mesh) return a.mesh < b.mesh;
        if (a.group != b.group) return a.group < b.group;
        if (a.firstIndex != b.firstIndex) return a.firstIndex < b.firstIndex;
        if (a.mirrored != b.mirrored) return b.mirrored;
        return a.distance < b.distance;
    });
    std::sort(blended_.begin(), blended_.end(), [](const DrawItem& a, const DrawItem& b) {
        bool aa = a.material->renderMode == RenderMode::Additive, ba = b.material->renderMode == RenderMode::Additive;
        return aa != ba ? ba : a.distance > b.distance;
    });
}

void GlRenderer::bindMaterial(const Material& m) {
    meshProgram_.set("uColor", m.color);
    meshProgram_.set("uEmission", rgb(m.emission));
    meshProgram_.set("uLit", m.lit ? 1 : 0);
    meshProgram_.set("uCutout", m.renderMode == RenderMode::Cutout ? 1 : 0);
    meshProgram_.set("uAdditive", m.renderMode == RenderMode::Additive ? 1 : 0);
    meshProgram_.set("uReflectivity", m.reflectivity);
    bool cheap = vertexLit_ || !QualitySettings::specularHighlights();
    meshProgram_.set("uSpecular", cheap ? 0.f : m.specular);
    meshProgram_.set("uFogOn", RenderSettings::current().fog && m.fog ? 1 : 0);
    Vec2 scale = m.textureScale("_MainTex"), offset = m.textureOffset("_MainTex");
    meshProgram_.set("uUvTransform", Vec4(scale, offset));
    glActiveTexture(GL_TEXTURE1);
    std::uint32_t cube = gpu_.cubeMap(m.reflection.get());
    glBindTexture(GL_TEXTURE_CUBE_MAP, cube);
    meshProgram_.set("uUseCube", cube && !cheap ? 1 : 0);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, gpu_.texture(m.mainTexture.get()));
    if (m.doubleSided) glDisable(GL_CULL_FACE);
    else glEnable(GL_CULL_FACE);
    if (m.renderMode == RenderMode::Transparent) glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    else if (m.renderMode == RenderMode::Additive) glBlendFunc(GL_SRC_ALPHA, GL_ONE);
}

void GlRenderer::pointInstances(std::size_t firstInstance) { pointInstances(instanceVbo_, firstInstance); }

void GlRenderer::pointInstances(std::uint32_t buffer, std::size_t firstInstance) {
    // Per-instance attributes live in the bound mesh's vertex array, pointed at
    // this run's slice of an instance buffer.
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    auto base = firstInstance * sizeof(InstanceData);
    constexpr GLsizei stride = sizeof(InstanceData);
    for (GLuint k = 0; k < 4; ++k) {
        glEnableVertexAttribArray(4 + k);
        glVertexAttribPointer(4 + k, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(base + k * sizeof(Vec4)));
        glVertexAttribDivisor(4 + k, 1);
    }
    for (GLuint k = 0; k < 3; ++k) {
        glEnableVertexAttribArray(8 + k);
        glVertexAttribPointer(8 + k, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(base + sizeof(Mat4) + k * sizeof(Vec3)));
        glVertexAttribDivisor(8 + k, 1);
    }
}

bool GlRenderer::uploadInstances(MeshInstances& g, const Mat4& objectToWorld) {
    const bool fresh = g.gpuContext != gpu_.context() || g.gpuBuffer == 0;
    if (!fresh && g.gpuVersion == g.version() && g.gpuObjectToWorld == objectToWorld) return g.gpuKeptWinding + g.gpuMirrored > 0;
    if (fresh) {
        queueGpuRelease(GpuObjectKind::Buffer, g.gpuBuffer, g.gpuContext);  // another context's, if any
        glGenBuffers(1, &g.gpuBuffer);
        g.gpuContext = gpu_.context();
    }
    // Copies that keep the winding first, mirrored ones after: one draw each way.
    groupScratch_.clear();
    std::size_t mirrored = 0;
    for (int pass = 0; pass < 2; ++pass)
        for (std::size_t k = 0; k < g.instanceCount(); ++k) {
            if (g.isHidden(k)) continue;
            const Mat4 world = objectToWorld * g.placement(k);
            const bool flips = glm::determinant(glm::mat3(world)) < 0.f;
            if (flips != (pass == 1)) continue;
            groupScratch_.push_back({world, glm::transpose(glm::inverse(glm::mat3(world)))});
            mirrored += flips ? 1 : 0;
        }
    glBindBuffer(GL_ARRAY_BUFFER, g.gpuBuffer);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(groupScratch_.size() * sizeof(InstanceData)), groupScratch_.data(), GL_STATIC_DRAW);
    g.gpuKeptWinding = std::uint32_t(groupScratch_.size() - mirrored);
    g.gpuMirrored = std::uint32_t(mirrored);
    g.gpuVersion = g.version();
    g.gpuObjectToWorld = objectToWorld;
    ++stats_.instanceUploads;
    return !groupScratch_.empty();
}

void GlRenderer::drawGroup(const DrawItem& it, std::uint32_t start, std::uint32_t count) {
    MeshInstances& g = *it.group;
    if (!uploadInstances(g, it.model)) return;
    const GLenum type = it.mesh->gpuIndexBytes == 2 ? GL_UNSIGNED_SHORT : GL_UNSIGNED_INT;
    const auto* offset = reinterpret_cast<void*>(std::uintptr_t(start) * it.mesh->gpuIndexBytes);
    const std::uint32_t runs[2] = {g.gpuKeptWinding, g.gpuMirrored};
    for (int mirrored = 0, first = 0; mirrored < 2; first += int(runs[mirrored]), ++mirrored) {
        if (runs[mirrored] == 0) continue;
        setFrontFace(mirrored == 1);
        pointInstances(g.gpuBuffer, std::size_t(first));
        glDrawElementsInstanced(GL_TRIANGLES, GLsizei(count), type, offset, GLsizei(runs[mirrored]));
        countDraw(std::size_t(count / 3) * runs[mirrored]);
    }
}

void GlRenderer::drawMeshItems(const ViewState& v, std::vector<DrawItem>& items, bool blended) {
    if (items.empty()) return;
    const RenderSettings& rs = RenderSettings::current();
    const Light* sun = Light::sun();
    meshProgram_.use();
    meshProgram_.set("uViewProj", v.viewProjection);
    meshProgram_.set("uCameraPos", v.position);
    meshProgram_.set("uSunDir", sun ? sun->direction() : Vec3(0, -1, 0));
    meshProgram_.set("uSunColor", sun ? rgb(sun->color) * sun->intensity : Vec3(0));
    meshProgram_.set("uAmbientSky", rgb(rs.ambientLight));
    meshProgram_.set("uAmbientGround", rgb(rs.ambientGround));
    setFogUniforms(meshProgram_);
    if (blended) {
        glEnable(GL_BLEND);
        glDepthMask(GL_FALSE);
    }
    static_assert(sizeof(InstanceData) == 25 * sizeof(float), "instance attributes are tightly packed");
    instances_.resize(items.size());
    for (std::size_t i = 0; i < items.size(); ++i)
        if (!items[i].group) instances_[i] = {items[i].model, glm::transpose(glm::inverse(glm::mat3(items[i].model)))};
    glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(instances_.size() * sizeof(InstanceData)), instances_.data(), GL_STREAM_DRAW);

    const Material* bound = nullptr;
    for (std::size_t i = 0; i < items.size();) {
        const DrawItem& it = items[i];
        // Blended surfaces keep their far-to-near order, one at a time.
        std::size_t end = i + 1;
        if (!blended)
            while (!it.group && end < items.size() && !items[end].group && items[end].material == it.material && items[end].mesh == it.mesh &&
                   items[end].firstIndex == it.firstIndex && items[end].indexCount == it.indexCount && items[end].mirrored == it.mirrored)
                ++end;
        std::size_t first = i;
        i = end;
        if (it.material != bound) {
            bindMaterial(*it.material);
            bound = it.material;
        }
        Mesh& mesh = *it.mesh;
        if (!gpu_.bindMesh(mesh)) continue;
        // bindMesh may have dropped bad triangles: keep the range inside what is left.
        std::uint32_t total = std::uint32_t(mesh.indexCount());
        std::uint32_t start = std::min(it.firstIndex, total), count = std::min(it.indexCount, total - start);
        count -= count % 3;
        if (count == 0) continue;
        if (it.group) {
            drawGroup(it, start, count);
            continue;
        }
        setFrontFace(it.mirrored);  // a mirroring transform turns the winding inside out
        pointInstances(first);
        auto copies = GLsizei(end - first);
        glDrawElementsInstanced(GL_TRIANGLES, GLsizei(count), mesh.gpuIndexBytes == 2 ? GL_UNSIGNED_SHORT : GL_UNSIGNED_INT,
                                reinterpret_cast<void*>(std::uintptr_t(start) * mesh.gpuIndexBytes), copies);
        countDraw(std::size_t(count / 3) * std::size_t(copies));
    }
    glBindVertexArray(0);
    glEnable(GL_CULL_FACE);
    setFrontFace(false);
    if (blended) {
        glDisable(GL_BLEND);
        glDepthMask(GL_TRUE);
    }
}

}  // namespace eng
