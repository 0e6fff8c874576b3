#include "engine/platform/OffscreenContext.h"

#include <epoxy/egl.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <string>

#include "engine/core/Log.h"

namespace eng {
namespace {

// One display for the process, never terminated: Mesa unloads its driver on
// eglTerminate and leaves allocations the leak checker then cannot attribute;
// a kept display also makes a second context (the next test) cheap.
EGLDisplay processDisplay() {
    static EGLDisplay display = [] {
        auto getPlatformDisplay = reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
        if (!getPlatformDisplay) {
            logLine("platform: EGL has no eglGetPlatformDisplayEXT; off-screen drawing unavailable");
            return EGL_NO_DISPLAY;
        }
        EGLDisplay d = getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
        EGLint major = 0, minor = 0;
        if (d == EGL_NO_DISPLAY || !eglInitialize(d, &major, &minor)) {
            logLine("platform: EGL surfaceless display cannot be initialised (is libegl-mesa0 installed?)");
            return EGL_NO_DISPLAY;
        }
        return d;
    }();
    return display;
}

}  // namespace

bool OffscreenContext::create(int width, int height) {
    EGLDisplay d = processDisplay();
    if (d == EGL_NO_DISPLAY) return false;
    if (!eglBindAPI(EGL_OPENGL_API)) {
        logLine("platform: EGL cannot bind the OpenGL API");
        return false;
    }
    const EGLint attrs[] = {EGL_CONTEXT_MAJOR_VERSION, 3, EGL_CONTEXT_MINOR_VERSION, 3, EGL_CONTEXT_OPENGL_PROFILE_MASK,
                            EGL_CONTEXT_OPENGL_CORE_PROFILE_BIT, EGL_NONE};
    EGLContext ctx = eglCreateContext(d, EGL_NO_CONFIG_KHR, EGL_NO_CONTEXT, attrs);
    if (ctx == EGL_NO_CONTEXT || !eglMakeCurrent(d, EGL_NO_SURFACE, EGL_NO_SURFACE, ctx)) {
        logLine("platform: no OpenGL 3.3 core context off screen (EGL error " + std::to_string(eglGetError()) + ")");
        if (ctx != EGL_NO_CONTEXT) eglDestroyContext(d, ctx);
        return false;
    }
    context_ = ctx;
    resize(width, height);
    return true;
}

void OffscreenContext::destroyBuffers() {
    if (fbo_) glDeleteFramebuffers(1, &fbo_);
    if (colour_) glDeleteRenderbuffers(1, &colour_);
    if (depth_) glDeleteRenderbuffers(1, &depth_);
    fbo_ = colour_ = depth_ = 0;
}

void OffscreenContext::resize(int width, int height) {
    if (!context_) return;
    width = std::clamp(width, 1, 8192);
    height = std::clamp(height, 1, 8192);
    destroyBuffers();
    glGenRenderbuffers(1, &colour_);
    glBindRenderbuffer(GL_RENDERBUFFER, colour_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
    glGenRenderbuffers(1, &depth_);
    glBindRenderbuffer(GL_RENDERBUFFER, depth_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, width, height);
    glGenFramebuffers(1, &fbo_);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colour_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depth_);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) logLine("platform: off-screen framebuffer incomplete");
}

const char* OffscreenContext::rendererName() const {
    return context_ ? reinterpret_cast<const char*>(glGetString(GL_RENDERER)) : "none";
}

OffscreenContext::~OffscreenContext() {
    if (!context_) return;
    destroyBuffers();
    EGLDisplay d = processDisplay();
    eglMakeCurrent(d, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    eglDestroyContext(d, static_cast<EGLContext>(context_));
}

}  // namespace eng
