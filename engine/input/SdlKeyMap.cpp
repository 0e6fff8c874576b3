#include "engine/input/SdlKeyMap.h"

#include <SDL.h>

namespace eng {

namespace {
struct Pair {
    SDL_Keycode sdl;
    Key key;
};
constexpr Pair kNamed[] = {
    {SDLK_LEFT, Key::LeftArrow},     {SDLK_RIGHT, Key::RightArrow}, {SDLK_UP, Key::UpArrow},
    {SDLK_DOWN, Key::DownArrow},     {SDLK_SPACE, Key::Space},      {SDLK_ESCAPE, Key::Escape},
    {SDLK_RETURN, Key::Return},      {SDLK_KP_ENTER, Key::Return},  {SDLK_BACKSPACE, Key::Backspace},
    {SDLK_TAB, Key::Tab},            {SDLK_LSHIFT, Key::LeftShift}, {SDLK_RSHIFT, Key::RightShift},
    {SDLK_LCTRL, Key::LeftControl},  {SDLK_RCTRL, Key::RightControl},
    // The Android back button arrives as AC_BACK; it is the same back key.
    {SDLK_AC_BACK, Key::Escape},
};
}  // namespace

Key keyFromSdl(std::int32_t code) {
    if (code >= SDLK_a && code <= SDLK_z) return Key(int(Key::A) + (code - SDLK_a));
    if (code >= SDLK_0 && code <= SDLK_9) return Key(int(Key::Alpha0) + (code - SDLK_0));
    if (code >= SDLK_F1 && code <= SDLK_F12) return Key(int(Key::F1) + (code - SDLK_F1));
    for (const Pair& p : kNamed)
        if (p.sdl == code) return p.key;
    return Key::None;
}

std::int32_t sdlKeycodeFor(Key key) {
    const int k = int(key);
    if (k >= int(Key::A) && k <= int(Key::Z)) return SDLK_a + (k - int(Key::A));
    if (k >= int(Key::Alpha0) && k <= int(Key::Alpha9)) return SDLK_0 + (k - int(Key::Alpha0));
    if (k >= int(Key::F1) && k <= int(Key::F12)) return SDLK_F1 + (k - int(Key::F1));
    for (const Pair& p : kNamed)
        if (p.key == key) return p.sdl;
    return SDLK_UNKNOWN;
}

int sdlMouseButtonFor(int b) {
    switch (b) {
        case 0: return SDL_BUTTON_LEFT;
        case 1: return SDL_BUTTON_RIGHT;
        case 2: return SDL_BUTTON_MIDDLE;
        default: return b + 1;
    }
}

int engineMouseButtonFor(int sdl) {
    switch (sdl) {
        case SDL_BUTTON_LEFT: return 0;
        case SDL_BUTTON_RIGHT: return 1;
        case SDL_BUTTON_MIDDLE: return 2;
        case SDL_BUTTON_X1: return 3;
        case SDL_BUTTON_X2: return 4;
        default: return -1;
    }
}

}  // namespace eng
