#pragma once
// Six square faces for reflections, kept on the CPU and uploaded lazily.
// Face order is +x, -x, +y, -y, +z, -z, each with rows top to bottom as seen
// from the centre (the usual cube map layout).
#include <array>
#include <cstdint>
#include <memory>

#include "engine/core/Image.h"
#include "engine/core/Math.h"
#include "engine/render/GpuReleaseQueue.h"

namespace eng {

class CubeMap {
public:
    explicit CubeMap(std::array<Image, 6> faces) : faces_(std::move(faces)) {}
    ~CubeMap() { queueGpuRelease(GpuObjectKind::Texture, gpuHandle, gpuContext); }
    CubeMap(const CubeMap&) = delete;
    CubeMap& operator=(const CubeMap&) = delete;

    // A sky-to-ground gradient around the horizon: the usual stand-in for a
    // captured environment on paint and glass.
    static std::shared_ptr<CubeMap> gradient(int size, const Color& top, const Color& horizon, const Color& bottom);

    const Image& face(int i) const { return faces_[std::size_t(i)]; }
    int size() const { return faces_[0].width; }
    // Faces of different sizes or channels cannot be uploaded.
    bool valid() const;
    std::uint64_t version() const { return version_; }
    void setFace(int i, Image image) {
        if (i < 0 || i > 5) return;
        faces_[std::size_t(i)] = std::move(image);
        ++version_;
    }

    std::uint32_t gpuHandle = 0;
    std::uint64_t gpuVersion = 0;
    std::uint32_t gpuContext = 0;

private:
    std::array<Image, 6> faces_;
    std::uint64_t version_ = 1;
};

}  // namespace eng
