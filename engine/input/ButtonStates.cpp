#include "engine/input/ButtonStates.h"

#include <algorithm>

namespace eng {

void ButtonStates::beginFrame() { std::fill(edges_.begin(), edges_.end(), std::uint8_t(0)); }

void ButtonStates::press(int code, std::uint32_t source) {
    if (!valid(code)) return;
    auto& h = holders_[std::size_t(code)];
    if (h == 0) edges_[std::size_t(code)] |= kDown;
    h |= source;
}

void ButtonStates::release(int code, std::uint32_t source) {
    if (!valid(code)) return;
    auto& h = holders_[std::size_t(code)];
    if (!(h & source)) return;
    h &= ~source;
    if (h == 0) edges_[std::size_t(code)] |= kUp;
}

void ButtonStates::releaseAll(std::uint32_t sources) {
    for (std::size_t i = 0; i < holders_.size(); ++i)
        if (holders_[i] & sources) release(int(i), holders_[i] & sources);
}

bool ButtonStates::anyHeld() const {
    return std::any_of(holders_.begin(), holders_.end(), [](std::uint32_t h) { return h != 0; });
}

bool ButtonStates::anyDown() const {
    return std::any_of(edges_.begin(), edges_.end(), [](std::uint8_t e) { return (e & kDown) != 0; });
}

}  // namespace eng
