#pragma once
// The state behind the immediate-mode GUI for one frame's pass: where the
// pointers are, which control each press belongs to, and the draw lists per
// depth. Controls are recognised from frame to frame by their rectangle and
// depth, which is what stays put for the game's buttons.
//
// A press belongs to the top-most control under it (lowest depth, then the
// one drawn last); it is resolved once the whole pass has been drawn. The
// click is reported on the frame of the release, when the release is inside
// the same control. A press and release inside one frame are reported on the
// next frame, once the owner is known.
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/render/DrawList2D.h"
#include "engine/ui/OverlayWriter.h"
#include "engine/ui/PointerEvent.h"
#include "engine/ui/Rect.h"
#include "engine/ui/text/TextLayout.h"

namespace eng {

struct ControlKey {
    int x = 0, y = 0, w = 0, h = 0, depth = 0;
    bool operator==(const ControlKey&) const = default;
};

struct ControlState {
    bool hover = false;
    bool active = false;  // pressed, and the pointer is still inside
    bool clicked = false;
};

class ImmediateGui {
public:
    ImmediateGui();
    ~ImmediateGui();
    ImmediateGui(const ImmediateGui&) = delete;
    ImmediateGui& operator=(const ImmediateGui&) = delete;

    // The context GUI calls draw into; null when no UI system runs.
    static ImmediateGui* current();

    void beginPass(const std::vector<PointerEvent>& events);
    // Resets GUI state between two behaviours' OnGUI, for a frame loop that
    // can announce each one (depth, colour and matrix are then per behaviour).
    void beginBehaviour();
    // Resolves this pass's presses and appends the draws, highest depth first.
    void endPass(DrawList2D& out);
    bool inPass() const { return inPass_; }
    // Held presses no longer belong to any control.
    void forgetPresses();

    // A writer for the current GUI depth with the current GUI matrix.
    OverlayWriter writer();
    // Hit state of a control drawn at `rect` (GUI space) this pass.
    ControlState control(const Rect& rect, bool enabled);
    // The layout of a label, kept while it is drawn every frame, so a
    // steady HUD neither lays out nor allocates again.
    const TextLayout& layout(std::string_view text, const TextFormat& format, Vec2 box);

private:
    struct Pointer {
        bool down = false;
        Vec2 pressPos{0, 0}, pos{0, 0};
        std::optional<ControlKey> owner;
    };
    struct Press {
        int id;
        Vec2 pos;
        std::optional<Vec2> releasePos;  // released in the same frame
    };
    struct Release {
        int id;
        Vec2 pos;
        std::optional<ControlKey> owner;
    };
    struct Candidate {
        std::size_t press;
        ControlKey key;
        int order;
        bool releaseInside;
    };

    std::map<int, Pointer> pointers_;
    std::vector<Press> presses_;
    std::vector<Release> releases_;
    std::vector<Candidate> candidates_;
    std::vector<ControlKey> delayedClicks_;  // from last frame's press-and-release
    std::optional<Vec2> mouse_;
    struct CachedText {
        std::string text;
        TextFormat format;
        Vec2 box;
        TextLayout layout;
        long lastPass = 0;
    };
    std::unordered_multimap<std::size_t, CachedText> texts_;
    long pass_ = 0;
    std::map<int, DrawList2D> layers_;  // by depth
    int order_ = 0;
    bool inPass_ = false;
    bool reportedOutside_ = false;
};

}  // namespace eng
