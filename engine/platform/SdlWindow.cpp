#include "engine/platform/SdlWindow.h"

#include <SDL.h>

#include "engine/core/Log.h"

namespace eng {

namespace {
SDL_Window* sdl(void* w) { return static_cast<SDL_Window*>(w); }
}  // namespace

bool SdlWindow::create(const std::string& title, int width, int height, bool vsync) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        logLine(std::string("platform: no video (") + SDL_GetError() + ")");
        return false;
    }
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, 1);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, 4);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    SDL_Window* window =
        SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, flags);
    if (!window) {
        // Multisampling is a nicety; try again without it before giving up.
        SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, 0);
        SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, 0);
        window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, flags);
    }
    if (!window) {
        logLine(std::string("platform: no window (") + SDL_GetError() + ")");
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return false;
    }
    context_ = SDL_GL_CreateContext(window);
    if (!context_) {
        logLine(std::string("platform: no OpenGL 3.3 core context (") + SDL_GetError() + ")");
        SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return false;
    }
    window_ = window;
    SDL_GL_MakeCurrent(window, context_);
    SDL_GL_SetSwapInterval(vsync ? 1 : 0);
    // A driving game is played hands-off the keyboard at times (a pad, a
    // phone held still): the screen must not blank in the middle of a drive.
    SDL_DisableScreenSaver();
    // Gamepads and accelerometers arrive as events once their subsystems are
    // up; a machine without them is normal, so failure is not worth a line.
    extras_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0 ? SDL_INIT_GAMECONTROLLER : 0u;
    if (SDL_InitSubSystem(SDL_INIT_SENSOR) == 0) extras_ |= SDL_INIT_SENSOR;
    return true;
}

SdlWindow::~SdlWindow() {
    if (!window_) return;
    if (extras_) SDL_QuitSubSystem(extras_);
    SDL_GL_DeleteContext(context_);
    SDL_DestroyWindow(sdl(window_));
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

void SdlWindow::swap() {
    if (window_) SDL_GL_SwapWindow(sdl(window_));
}

void SdlWindow::setFullscreen(bool on) {
    if (!window_ || on == fullscreen_) return;
    if (SDL_SetWindowFullscreen(sdl(window_), on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        logLine(std::string("platform: fullscreen switch failed (") + SDL_GetError() + ")");
        return;
    }
    fullscreen_ = on;
}

void SdlWindow::windowSize(int& w, int& h) const {
    w = h = 0;
    if (window_) SDL_GetWindowSize(sdl(window_), &w, &h);
}

void SdlWindow::drawableSize(int& w, int& h) const {
    w = h = 0;
    if (window_) SDL_GL_GetDrawableSize(sdl(window_), &w, &h);
}

float SdlWindow::dpi() const {
    float d = 96.f;
    int index = window_ ? SDL_GetWindowDisplayIndex(sdl(window_)) : -1;
    if (index >= 0 && SDL_GetDisplayDPI(index, &d, nullptr, nullptr) != 0) d = 96.f;
    return d > 0.f ? d : 96.f;
}

}  // namespace eng
