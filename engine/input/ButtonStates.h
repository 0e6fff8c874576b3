#pragma once
// Held state and this frame's down/up edges for a small set of button codes.
// A button may be held by several sources at once (keyboard and gamepad both
// holding "space"); it is held while any source holds it, so edges come from
// the combined state and one device letting go does not release the other.
#include <cstdint>
#include <vector>

namespace eng {

class ButtonStates {
public:
    explicit ButtonStates(int codeCount) : holders_(std::size_t(codeCount), 0), edges_(std::size_t(codeCount), 0) {}

    // Forgets last frame's edges.
    void beginFrame();
    void press(int code, std::uint32_t source = 1);
    void release(int code, std::uint32_t source = 1);
    // Lets go of everything one source holds (or every source).
    void releaseAll(std::uint32_t sources = ~0u);

    bool held(int code) const { return valid(code) && holders_[std::size_t(code)] != 0; }
    bool down(int code) const { return valid(code) && (edges_[std::size_t(code)] & kDown); }
    bool up(int code) const { return valid(code) && (edges_[std::size_t(code)] & kUp); }
    bool anyHeld() const;
    bool anyDown() const;

private:
    enum : std::uint8_t { kDown = 1, kUp = 2 };
    bool valid(int code) const { return code >= 0 && std::size_t(code) < holders_.size(); }
    std::vector<std::uint32_t> holders_;  // bit per source
    std::vector<std::uint8_t> edges_;
};

}  // namespace eng
