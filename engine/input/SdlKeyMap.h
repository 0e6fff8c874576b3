#pragma once
// Between SDL key codes and the engine's keys.
#include <cstdint>

#include "engine/input/Key.h"

namespace eng {

Key keyFromSdl(std::int32_t sdlKeycode);  // Key::None for keys the game does not name
std::int32_t sdlKeycodeFor(Key key);       // SDLK_UNKNOWN for Key::None
int sdlMouseButtonFor(int engineButton);   // 0 left, 1 right, 2 middle -> SDL_BUTTON_*
int engineMouseButtonFor(int sdlButton);   // -1 for buttons past the fifth

}  // namespace eng
