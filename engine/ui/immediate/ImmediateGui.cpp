#include "engine/ui/immediate/ImmediateGui.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/immediate/Gui.h"

namespace eng {

namespace {
ImmediateGui* g_current = nullptr;

ControlKey keyOf(const Rect& r, int depth) {
    return {int(std::lround(r.x)), int(std::lround(r.y)), int(std::lround(r.width)), int(std::lround(r.height)), depth};
}
}  // namespace

ImmediateGui::ImmediateGui() {
    if (!g_current) g_current = this;
}
ImmediateGui::~ImmediateGui() {
    if (g_current == this) g_current = nullptr;
}
ImmediateGui* ImmediateGui::current() { return g_current; }

namespace {
bool sameFormat(const TextFormat& a, const TextFormat& b) {
    return a.font == b.font && a.fontSize == b.fontSize && a.pixelScale == b.pixelScale && a.color == b.color &&
           a.alignment == b.alignment && a.richText == b.richText && a.wordWrap == b.wordWrap &&
           a.lineSpacing == b.lineSpacing;
}
}  // namespace

const TextLayout& ImmediateGui::layout(std::string_view text, const TextFormat& format, Vec2 box) {
    std::size_t h = std::hash<std::string_view>()(text);
    h ^= std::hash<float>()(format.fontSize * 31.f + box.x * 7.f + box.y) + 0x9e3779b9 + (h << 6) + (h >> 2);
    auto [first, last] = texts_.equal_range(h);
    for (auto it = first; it != last; ++it) {
        CachedText& c = it->second;
        if (c.text == text && c.box == box && sameFormat(c.format, format)) {
            c.lastPass = pass_;
            return c.layout;
        }
    }
    auto it = texts_.emplace(h, CachedText{std::string(text), format, box, layoutText(text, format, box), pass_});
    return it->second.layout;
}

void ImmediateGui::beginPass(const std::vector<PointerEvent>& events) {
    ++pass_;
    presses_.clear();
    releases_.clear();
    candidates_.clear();
    for (auto& [depth, list] : layers_) list.clear();
    order_ = 0;
    for (const PointerEvent& e : events) {
        const Vec2 p{e.x, e.y};
        if (e.id == PointerEvent::kMouse) mouse_ = p;
        Pointer& ptr = pointers_[e.id];
        switch (e.phase) {
            case PointerPhase::Began:
                ptr = {true, p, p, std::nullopt};
                presses_.push_back({e.id, p, std::nullopt});
                break;
            case PointerPhase::Moved: ptr.pos = p; break;
            case PointerPhase::Ended:
                if (ptr.down) {
                    releases_.push_back({e.id, p, ptr.owner});
                    for (Press& pr : presses_)
                        if (pr.id == e.id && !pr.releasePos) pr.releasePos = p;
                }
                ptr.down = false;
                ptr.owner.reset();
                break;
            case PointerPhase::Cancelled:
                ptr.down = false;
                ptr.owner.reset();
                for (Press& pr : presses_)
                    if (pr.id == e.id) pr.releasePos.reset();
                break;
        }
    }
    GUI::resetState();
    inPass_ = true;
}

OverlayWriter ImmediateGui::writer() {
    OverlayWriter w(layers_[GUI::depth]);
    w.setTransform(GUI::matrix);
    return w;
}

ControlState ImmediateGui::control(const Rect& rect, bool enabled) {
    ControlState st;
    const ControlKey key = keyOf(rect, GUI::depth);
    const int order = order_++;
    if (!enabled) return st;
    const Mat4 inv = glm::inverse(GUI::matrix);
    auto inside = [&](Vec2 screen) {
        Vec4 q = inv * Vec4(screen.x, screen.y, 0.f, 1.f);
        return rect.contains({q.x, q.y});
    };
    for (std::size_t i = 0; i < presses_.size(); ++i)
        if (inside(presses_[i].pos))
            candidates_.push_back({i, key, order, presses_[i].releasePos && inside(*presses_[i].releasePos)});
    for (const Release& r : releases_)
        if (r.owner && *r.owner == key && inside(r.pos)) st.clicked = true;
    if (auto it = std::find(delayedClicks_.begin(), delayedClicks_.end(), key); it != delayedClicks_.end()) {
        st.clicked = true;
        delayedClicks_.erase(it);
    }
    bool anyDown = false;
    for (const auto& [id, p] : pointers_) {
        if (!p.down) continue;
        anyDown = anyDown || id == PointerEvent::kMouse;
        if (p.owner && *p.owner == key && inside(p.pos)) st.active = true;
    }
    st.hover = mouse_ && inside(*mouse_) && (!anyDown || st.active);
    return st;
}

void ImmediateGui::beginBehaviour() { GUI::resetState(); }

void ImmediateGui::forgetPresses() {
    for (auto& [id, p] : pointers_) p.owner.reset();
    delayedClicks_.clear();
}

void ImmediateGui::endPass(DrawList2D& out) {
    inPass_ = false;
    // Drop the pass's skin: it is chosen anew in every OnGUI, and holding it
    // past the pass would keep its pictures alive into static destruction.
    GUI::resetState();
    delayedClicks_.clear();
    for (std::size_t i = 0; i < presses_.size(); ++i) {
        const Candidate* best = nullptr;
        for (const Candidate& c : candidates_) {
            if (c.press != i) continue;
            if (!best || c.key.depth < best->key.depth || (c.key.depth == best->key.depth && c.order > best->order)) best = &c;
        }
        if (!best) continue;
        const Press& pr = presses_[i];
        if (pr.releasePos) {
            if (best->releaseInside) delayedClicks_.push_back(best->key);
        } else if (auto it = pointers_.find(pr.id); it != pointers_.end() && it->second.down) {
            it->second.owner = best->key;
        }
    }
    // Labels not drawn this pass are dropped; a changing text keeps one entry.
    for (auto it = texts_.begin(); it != texts_.end();) it = it->second.lastPass < pass_ ? texts_.erase(it) : std::next(it);
    // Higher depth first, so lower depth ends up on top.
    for (auto it = layers_.rbegin(); it != layers_.rend(); ++it) appendDrawList(out, it->second);
    // Forget fingers that have lifted; the mouse keeps its position for hover.
    for (auto it = pointers_.begin(); it != pointers_.end();)
        it = (!it->second.down && it->first != PointerEvent::kMouse) ? pointers_.erase(it) : std::next(it);
}

}  // namespace eng
