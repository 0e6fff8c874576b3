#pragma once
// The frame's drawing, as an engine module: render() draws every enabled
// camera's view of the loaded scenes; present() draws the 2D layer
// (eng::frameOverlay()) over it in screen pixels, keeps a copy if one was
// asked for, clears the layer and hands the frame to the platform to show.
//
// Without GL (headless) the module still runs: components keep their data,
// the 2D layer is cleared each frame, and the stats say nothing was drawn.
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>

#include "engine/core/Image.h"
#include "engine/render/RenderStats.h"
#include "engine/scene/Runtime.h"

namespace eng {

class GlRenderer;
class RenderTexture;

class Renderer final : public EngineModule {
public:
    // With `useGL`, a GL 3.3 core context must be current on this thread.
    explicit Renderer(bool useGL);
    ~Renderer() override;
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    bool hasGL() const { return gl_ != nullptr; }
    // The most recently made renderer still alive (render textures read back through it).
    static Renderer* instance();
    // A render target's picture, rows top to bottom; empty without GL.
    Image readRenderTexture(RenderTexture& target);
    // Where frames are drawn: 0 is the window's back buffer.
    void setTargetFramebuffer(std::uint32_t framebuffer);
    // Called at the end of present(), e.g. to swap the window's buffers.
    void setPresentHook(std::function<void()> hook) { presentHook_ = std::move(hook); }

    // Asks for a copy of the next presented frame (rows top to bottom, RGBA).
    void requestCapture() { captureRequested_ = true; }
    bool hasCapture() const { return !capture_.empty(); }
    Image takeCapture();
    // Reads whatever the target holds now; empty without GL.
    Image readFrame() const;

    const RenderStats& stats() const { return lastStats_; }
    // While set, the 3D views are drawn only together with a 2D layer that
    // differs from the last frame shown; a frame with the same layer is
    // neither drawn nor shown (the screen keeps its picture, the stats their
    // figures). For a view that stands still: frozen time, a menu at rest.
    void setKeepUnchangedFrames(bool keep) { keepUnchanged_ = keep; }
    // A screen whose 3D view stands still while game time runs (a menu at
    // rest) calls this in each such frame; the frame loop then treats it as
    // frozen time. take…() reads and clears the mark.
    static void markViewStill() { viewStill_ = true; }
    static bool takeViewStillMark() { return std::exchange(viewStill_, false); }
    // Frames drawn and handed to the platform so far.
    std::uint64_t framesShown() const { return framesShown_; }
    // Waits until the GPU has finished every frame so far (benchmarks; never in the frame loop).
    void finish();

    void render() override;
    void present() override;

private:
    std::unique_ptr<GlRenderer> gl_;
    std::function<void()> presentHook_;
    bool captureRequested_ = false;
    Image capture_;
    RenderStats lastStats_;
    bool keepUnchanged_ = false;
    bool sceneDeferred_ = false;
    std::uint64_t shownLayer_ = 0;  // fingerprint of the 2D layer last shown
    std::uint64_t framesShown_ = 0;
    static inline bool viewStill_ = false;
};

}  // namespace eng
