#pragma once
// A resizable SDL2 window with a GL 3.3 core context; also brings up SDL's
// gamepad and sensor subsystems so their events reach the input module.
// Private to engine/platform; SDL itself stays in the .cpp.
#include <string>

namespace eng {

class SdlWindow {
public:
    SdlWindow() = default;
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    // Logs why and returns false when the window or context cannot be made.
    bool create(const std::string& title, int width, int height, bool vsync);
    bool valid() const { return window_ != nullptr; }
    void swap();
    void setFullscreen(bool on);
    bool fullscreen() const { return fullscreen_; }
    // In window coordinates (what SDL's mouse events count) and in pixels;
    // the two differ on high-density screens.
    void windowSize(int& width, int& height) const;
    void drawableSize(int& width, int& height) const;
    float dpi() const;

private:
    void* window_ = nullptr;   // SDL_Window
    void* context_ = nullptr;  // SDL_GLContext
    bool fullscreen_ = false;
    bool borderlessFullscreen_ = false;  // full screen made by hand: no window manager
    int restoreX_ = 0, restoreY_ = 0, restoreW_ = 0, restoreH_ = 0;  // the window before borderless full screen
    unsigned extras_ = 0;  // SDL subsystems opened beside video
};

}  // namespace eng
