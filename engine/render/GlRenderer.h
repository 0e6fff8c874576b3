#pragma once
// The GL side of the renderer (internal to engine/render). Split by pass:
// GlRenderer.cpp (frame, cameras, sky, read-back), GlMeshPass.cpp (meshes),
// GlEffectsPass.cpp (particles, billboards, blob shadows, flares),
// GlOverlayPass.cpp (the 2D layer).
#include <cstdint>
#include <vector>

#include "engine/core/Image.h"
#include "engine/render/Culling.h"
#include "engine/render/DrawList2D.h"
#include "engine/render/GlFramePacer.h"
#include "engine/render/GlProgram.h"
#include "engine/render/GpuResources.h"
#include "engine/render/QuadBatch.h"
#include "engine/render/RenderStats.h"

namespace eng {

class Camera;
class Material;
class Mesh;
class MeshInstances;

// Everything a pass needs to know about the camera being drawn.
struct ViewState {
    const Camera* camera = nullptr;
    Mat4 view, projection, viewProjection;
    Frustum frustum;
    Vec3 position, forward, right, up;
    int viewportX = 0, viewportY = 0, viewportW = 1, viewportH = 1;
    // Drawing into a render texture: the picture is stored top row first, so
    // the projection is mirrored in y and front faces swap.
    bool flipY = false;
};

class GlRenderer {
public:
    GlRenderer();
    ~GlRenderer();
    bool ready() const { return ready_; }
    void setTargetFramebuffer(std::uint32_t fbo) { target_ = fbo; }

    void renderScene();
    void drawOverlay(const DrawList2D& list);
    Image readFrame() const;
    Image readTarget(RenderTexture& target);
    void finish() const;
    RenderStats finishFrame();

private:
    struct DrawItem {
        Mesh* mesh;
        MeshInstances* group;  // null: one copy under `model`; else all of the group's copies
        Material* material;
        std::uint32_t firstIndex, indexCount;
        Mat4 model;
        float distance;
        bool mirrored;
    };
    // One instance's attributes in the instance buffer (see kMeshVertex).
    struct InstanceData {
        Mat4 model;
        glm::mat3 normal;
    };

    void drawCamera(const Camera& camera);
    void drawSky(const ViewState& v);
    void setFogUniforms(GlProgram& p) const;
    // GlMeshPass.cpp
    void collectMeshes(const ViewState& v);
    void drawMeshItems(const ViewState& v, std::vector<DrawItem>& items, bool blended);
    void bindMaterial(const Material& m);
    void pointInstances(std::size_t firstInstance);
    void pointInstances(std::uint32_t buffer, std::size_t firstInstance);
    // Brings a group's instance buffer up to date with its copies and place; false when none draws.
    bool uploadInstances(MeshInstances& group, const Mat4& objectToWorld);
    void drawGroup(const DrawItem& item, std::uint32_t start, std::uint32_t count);
    // GlEffectsPass.cpp
    void collectEffects(const ViewState& v);
    void drawQuads(const ViewState& v, const QuadBatch& batch);
    void ensureQuadIndices(std::size_t quads);

    // Front-face winding for a model matrix that may mirror.
    void setFrontFace(bool mirrored) const;
    void countDraw(std::size_t triangles) {
        ++stats_.drawCalls;
        stats_.triangles += triangles;
    }

    bool ready_ = false;
    std::uint32_t target_ = 0;
    GpuResources gpu_;
    GlFramePacer pacer_;
    GlProgram meshProgram_, skyProgram_, quadProgram_, overlayProgram_;
    std::uint32_t emptyVao_ = 0;
    std::uint32_t quadVao_ = 0, quadVbo_ = 0, quadIbo_ = 0;
    std::size_t quadIndexCapacity_ = 0;
    std::uint32_t overlayVao_ = 0, overlayVbo_ = 0, overlayIbo_ = 0;
    std::uint32_t instanceVbo_ = 0;
    std::vector<InstanceData> instances_, groupScratch_;
    std::vector<DrawItem> opaque_, blended_;
    std::vector<Camera*> cameras_;
    QuadBatch quads_, flares_;
    std::shared_ptr<Texture> ringTexture_, blobTexture_;
    std::vector<QuadVertex> quadScratch_;
    std::vector<std::pair<float, std::size_t>> sortScratch_;
    RenderStats stats_;
    bool flipWinding_ = false;
    bool vertexLit_ = false;
};

}  // namespace eng
