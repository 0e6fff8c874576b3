#pragma once
// Uploads CPU-side textures, cube maps and meshes on demand and deletes the
// GL objects of those that died. One instance per GL context.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/render/CubeMap.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture.h"

namespace eng {

class GpuResources {
public:
    GpuResources();
    ~GpuResources();
    GpuResources(const GpuResources&) = delete;
    GpuResources& operator=(const GpuResources&) = delete;

    std::uint32_t context() const { return context_; }
    // GL texture name, uploading first if the picture changed; a null or
    // broken picture, or one released in another context, gives the white texture.
    std::uint32_t texture(const Texture* t);
    std::uint32_t whiteTexture() const { return white_; }
    std::uint32_t softDotTexture();
    std::uint32_t cubeMap(CubeMap* c);  // 0 when null or invalid
    // Binds the mesh's vertex array, uploading first if it changed; false if it has nothing to draw.
    // A mesh marked to release its CPU data gives it up right after its upload.
    bool bindMesh(Mesh& m);
    void releaseDead();
    // Binds a render texture's framebuffer, making it first; false if it cannot be drawn into.
    bool bindTarget(RenderTexture& target);

private:
    void uploadTexture(Texture& t);
    std::uint32_t renderTargetTexture(Texture& t);
    std::uint32_t context_;
    std::uint32_t white_ = 0;
    std::shared_ptr<Texture> softDot_;
    std::vector<std::uint8_t> scratch_;
    bool warnedReleasedMesh_ = false;
    bool warnedReleasedTexture_ = false;
};

}  // namespace eng
