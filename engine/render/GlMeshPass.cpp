#include <epoxy/gl.h>

#include <algorithm>

#include "engine/render/Camera.h"
#include "engine/render/GlRenderer.h"
#include "engine/render/Light.h"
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
    for (MeshRenderer* r : EnabledList<MeshRenderer>::all()) {
        if (r->batched || !r->mesh || r->sharedMaterials().empty()) continue;
        int layer = r->gameObject()->layer;
        if (layer < 0 || layer > 31 || !(cam.cullingMask & (1u << unsigned(layer)))) continue;
        Mat4 model = r->transform().localToWorldMatrix();
        Vec4 sphere = r->boundingSphereUnder(model);
        Vec3 centre(sphere);
        if (!v.frustum.intersectsSphere(centre, sphere.w) ||
            !withinLayerCullDistance(cam, layer, v.position, v.forward, centre, sphere.w)) {
            ++stats_.culledRenderers;
            Mesh& m = *r->mesh;
            if (uploadBudget > 0 && m.releasesCpuDataAfterUpload() && !m.cpuDataReleased()) {
                uploadBudget -= std::min(uploadBudget, m.vertexCount());
                gpu_.bindMesh(m);
            }
            continue;
        }
        ++stats_.visibleRenderers;
        float distance = glm::length(centre - v.position);
        bool mirrored = glm::determinant(glm::mat3(model)) < 0.f;
        const Mesh& mesh = *r->mesh;
        const auto& mats = r->sharedMaterials();
        std::size_t ranges = std::max<std::size_t>(1, mesh.submeshes.size());
        for (std::size_t i = 0; i < ranges; ++i) {
            Material* m = mats[std::min(i, mats.size() - 1)].get();
            if (!m) continue;
            std::uint32_t first = mesh.submeshes.empty() ? 0 : mesh.submeshes[i].firstIndex;
            std::uint32_t count = mesh.submeshes.empty() ? std::uint32_t(mesh.indexCount()) : mesh.submeshes[i].indexCount;
            (m->transparent() ? blended_ : opaque_).push_back({r, m, first, count, model, distance, mirrored});
        }
    }
    // Opaque grouped so that copies of one mesh with one material sit side by
    // side and draw as one instanced call (vehicles, trees, lamps: a draw costs
    // far more than its triangles on a software rasteriser); near to far within
    // a group. Blended far to near, additive after alpha-blended so glows sit on top.
    std::sort(opaque_.begin(), opaque_.end(), [](const DrawItem& a, const DrawItem& b) {
        if (a.material != b.material) return a.material < b.material;
        if (a.renderer->mesh != b.renderer->mesh) return a.renderer->mesh < b.renderer->mesh;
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

void GlRenderer::pointInstances(std::size_t firstInstance) {
    // Per-instance attributes live in the bound mesh's vertex array, pointed at
    // this run's slice of the instance buffer.
    glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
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
        instances_[i] = {items[i].model, glm::transpose(glm::inverse(glm::mat3(items[i].model)))};
    glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(instances_.size() * sizeof(InstanceData)), instances_.data(), GL_STREAM_DRAW);

    const Material* bound = nullptr;
    for (std::size_t i = 0; i < items.size();) {
        const DrawItem& it = items[i];
        // Blended surfaces keep their far-to-near order, one at a time.
        std::size_t end = i + 1;
        if (!blended)
            while (end < items.size() && items[end].material == it.material && items[end].renderer->mesh == it.renderer->mesh &&
                   items[end].firstIndex == it.firstIndex && items[end].indexCount == it.indexCount && items[end].mirrored == it.mirrored)
                ++end;
        std::size_t first = i;
        i = end;
        if (it.material != bound) {
            bindMaterial(*it.material);
            bound = it.material;
        }
        Mesh& mesh = *it.renderer->mesh;
        if (!gpu_.bindMesh(mesh)) continue;
        // bindMesh may have dropped bad triangles: keep the range inside what is left.
        std::uint32_t total = std::uint32_t(mesh.indexCount());
        std::uint32_t start = std::min(it.firstIndex, total), count = std::min(it.indexCount, total - start);
        count -= count % 3;
        if (count == 0) continue;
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
