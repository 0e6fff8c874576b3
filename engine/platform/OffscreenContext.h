#pragma once
// A GL 3.3 core context that needs no display server: EGL on Mesa's
// surfaceless platform, drawing into a framebuffer object of our own.
#include <cstdint>

namespace eng {

class OffscreenContext {
public:
    OffscreenContext() = default;
    ~OffscreenContext();
    OffscreenContext(const OffscreenContext&) = delete;
    OffscreenContext& operator=(const OffscreenContext&) = delete;

    // Logs why and returns false when no context can be made.
    bool create(int width, int height);
    bool valid() const { return context_ != nullptr; }
    // Re-creates the colour and depth buffers at a new size.
    void resize(int width, int height);
    std::uint32_t framebuffer() const { return fbo_; }
    const char* rendererName() const;

private:
    void destroyBuffers();
    void* context_ = nullptr;  // EGLContext
    std::uint32_t fbo_ = 0, colour_ = 0, depth_ = 0;
};

}  // namespace eng
