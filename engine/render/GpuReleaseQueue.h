#pragma once
// GPU objects outlive nothing: when a CPU-side texture or mesh dies, its GL
// names are queued here and the renderer deletes them at the start of its
// next frame, on the thread that owns the context. Names from a context that
// no longer exists are dropped, since that context took them with it.
#include <cstdint>
#include <vector>

namespace eng {

enum class GpuObjectKind { Texture, Buffer, VertexArray, Framebuffer, Renderbuffer };

struct GpuRelease {
    GpuObjectKind kind;
    std::uint32_t name;
    std::uint32_t context;
};

// Never destroyed: textures held by other statics die after every function-local
// static, and must still find the queue then.
inline std::vector<GpuRelease>& gpuReleaseQueue() {
    static auto* queue = new std::vector<GpuRelease>();
    return *queue;
}

inline void queueGpuRelease(GpuObjectKind kind, std::uint32_t name, std::uint32_t context) {
    if (name != 0 && context != 0) gpuReleaseQueue().push_back({kind, name, context});
}

}  // namespace eng
