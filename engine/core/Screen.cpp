#include "engine/core/Screen.h"

namespace eng {
namespace {
int g_width = 800;
int g_height = 480;
float g_dpi = 96.f;
bool g_full = false;
}  // namespace

int Screen::width() { return g_width; }
int Screen::height() { return g_height; }
float Screen::dpi() { return g_dpi; }
bool Screen::fullScreen() { return g_full; }
void Screen::set(int w, int h, float d) {
    g_width = w;
    g_height = h;
    g_dpi = d;
}
void Screen::setFullScreen(bool on) { g_full = on; }

}  // namespace eng
