#include "engine/platform/SdlWindow.h"

#include <SDL.h>
#include <SDL_syswm.h>
#if defined(SDL_VIDEO_DRIVER_X11)
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#endif

#include <algorithm>

#include "engine/core/Log.h"

namespace eng {

namespace {
SDL_Window* sdl(void* w) { return static_cast<SDL_Window*>(w); }

// SDL's full screen asks the window manager for it; a bare X server (a virtual
// one, a kiosk) has none, and the window would keep its size while SDL counts
// it as covering the screen. True elsewhere (Wayland, other systems).
bool hasWindowManager(SDL_Window* window) {
#if defined(SDL_VIDEO_DRIVER_X11)
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return true;
    Display* display = info.info.x11.display;
    const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", True);
    if (check == None) return false;
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    const int status = XGetWindowProperty(display, DefaultRootWindow(display), check, 0, 1, False, XA_WINDOW, &type, &format,
                                          &count, &after, &data);
    const bool found = status == Success && type == XA_WINDOW && count == 1;
    if (data) XFree(data);
    return found;
#else
    (void)window;
    return true;
#endif
}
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
    SDL_Window* w = sdl(window_);
    if (on && !hasWindowManager(w)) {
        // Without a window manager a borderless window over the whole display is full screen.
        SDL_Rect bounds{};
        if (SDL_GetDisplayBounds(std::max(0, SDL_GetWindowDisplayIndex(w)), &bounds) != 0) {
            logLine(std::string("platform: fullscreen switch failed (") + SDL_GetError() + ")");
            return;
        }
        SDL_GetWindowSize(w, &restoreW_, &restoreH_);
        SDL_GetWindowPosition(w, &restoreX_, &restoreY_);
        SDL_SetWindowBordered(w, SDL_FALSE);
        SDL_SetWindowPosition(w, bounds.x, bounds.y);
        SDL_SetWindowSize(w, bounds.w, bounds.h);
        fullscreen_ = borderlessFullscreen_ = true;
        return;
    }
    if (!on && borderlessFullscreen_) {
        // Nobody else remembers the window as it was.
        SDL_SetWindowBordered(w, SDL_TRUE);
        SDL_SetWindowSize(w, restoreW_, restoreH_);
        SDL_SetWindowPosition(w, restoreX_, restoreY_);
        fullscreen_ = borderlessFullscreen_ = false;
        return;
    }
    if (SDL_SetWindowFullscreen(w, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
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
