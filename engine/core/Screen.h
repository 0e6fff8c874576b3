#pragma once
// Size of the drawable surface in pixels and its density. Written by the
// platform (window size, --screen, --dpi); read by layout code.

namespace eng {

struct Screen {
    static int width();
    static int height();
    static float dpi();
    static bool fullScreen();
    static void set(int width, int height, float dpi);
    static void setFullScreen(bool on);
};

}  // namespace eng
