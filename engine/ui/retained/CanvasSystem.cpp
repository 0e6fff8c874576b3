#include "engine/ui/retained/CanvasSystem.h"

#include <algorithm>

#include "engine/core/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/retained/Canvas.h"
#include "engine/ui/retained/PointerHandler.h"
#include "engine/ui/retained/ScrollList.h"
#include "engine/ui/retained/Selectable.h"

namespace eng::ui {

namespace {

PointerHandler* asHandler(Component* c) { return c ? dynamic_cast<PointerHandler*>(c) : nullptr; }

bool live(const Component* c) {
    auto* b = dynamic_cast<const Behaviour*>(c);
    return c && !c->destroyRequested() && (!b || b->isActiveAndEnabled());
}

PointerData dataFor(int id, Vec2 pos, Vec2 press, Vec2 last) { return {id, pos, press, pos - last}; }

}  // namespace

void CanvasSystem::walkAll(OverlayWriter* writer) {
    hits_.clear();
    roots_.clear();
    // A scene still building in the background has canvases that are not
    // registered with the frame loop yet: they neither draw nor take taps.
    for (Canvas* c : Canvas::all())
        if (c->initialized() && c->isActiveAndEnabled() && !c->destroyRequested() && c->isRootCanvas()) roots_.push_back(c);
    // Insertion sort: stable like stable_sort, without its scratch buffer, and canvases are few.
    for (std::size_t i = 1; i < roots_.size(); ++i)
        for (std::size_t j = i; j > 0 && roots_[j - 1]->sortingOrder > roots_[j]->sortingOrder; --j) std::swap(roots_[j - 1], roots_[j]);
    for (Canvas* c : roots_) {
        Walk w{writer, c->effectiveScaleFactor(), float(Screen::height())};
        Placement root = RectTransform::rootPlacement(c->size());
        GameObject* g = c->gameObject();
        // The canvas object itself: groups and graphics on it, then children.
        visit(g, root, 1.f, true, {}, w);
    }
}

void CanvasSystem::visit(GameObject* g, const Placement& parent, float alpha, bool blocks, ClipRect clip, Walk& w) {
    if (!g->activeSelf() || g->destroyRequested()) return;
    Placement here = parent;
    const bool isRoot = g->GetComponent<Canvas>() && g->GetComponent<Canvas>()->isRootCanvas();
    if (!isRoot)
        if (auto* rt = g->GetComponent<RectTransform>()) {
            const Vec3& s = g->transform().localScale();
            here = RectTransform::placeIn(parent, *rt, {s.x, s.y});
        }
    const Rect screen = RectTransform::canvasToScreen(here.toCanvas(here.local), w.scaleFactor, w.screenHeight);
    for (const auto& comp : g->components()) {
        auto* group = dynamic_cast<CanvasGroup*>(comp.get());
        if (group && group->enabled()) {
            alpha *= std::clamp(group->alpha, 0.f, 1.f);
            blocks = blocks && group->blocksRaycasts;
        }
        if (auto* sel = dynamic_cast<Selectable*>(comp.get())) sel->applyTint();
    }
    for (const auto& comp : g->components()) {
        auto* graphic = dynamic_cast<Graphic*>(comp.get());
        if (!graphic || !graphic->enabled() || graphic->destroyRequested()) continue;
        if (w.writer) {
            w.writer->setClip(clip);
            DrawContext ctx{*w.writer, alpha, w.scaleFactor};
            graphic->draw(ctx, screen);
        }
        if (graphic->raycastTarget && blocks) hits_.push_back({Ref<Graphic>(graphic), screen, clip});
    }
    if (auto* list = g->GetComponent<ScrollList>(); list && list->enabled()) {
        ClipRect inner{true, clip.enabled ? Rect::intersect(clip.rect, screen) : screen};
        clip = inner;
    }
    for (Transform* child : g->transform().children()) visit(child->gameObject(), here, alpha, blocks, clip, w);
}

void CanvasSystem::draw(DrawList2D& out) {
    OverlayWriter writer(out);
    walkAll(&writer);
}

void CanvasSystem::refreshLayout() { walkAll(nullptr); }

const CanvasSystem::Hit* CanvasSystem::hitAt(Vec2 p) const {
    for (auto it = hits_.rbegin(); it != hits_.rend(); ++it) {
        Graphic* g = it->graphic.get();
        if (!g || !g->isActiveAndEnabled()) continue;
        if (it->clip.enabled && !it->clip.rect.contains(p)) continue;
        if (it->rect.contains(p)) return &*it;
    }
    return nullptr;
}

Graphic* CanvasSystem::raycast(Vec2 p) const {
    const Hit* h = hitAt(p);
    return h ? h->graphic.get() : nullptr;
}

bool CanvasSystem::hitsElement(Vec2 p) const { return hitAt(p) != nullptr; }

Component* CanvasSystem::handlerFor(Graphic* hit) const {
    for (const Transform* t = &hit->gameObject()->transform(); t; t = t->parent())
        for (const auto& c : t->gameObject()->components())
            if (asHandler(c.get()) && live(c.get())) return c.get();
    return nullptr;
}

Component* CanvasSystem::draggerFor(Component* handler, Graphic* hit) const {
    if (auto* h = asHandler(handler); h && h->takesDrag()) return handler;
    for (const Transform* t = &hit->gameObject()->transform(); t; t = t->parent())
        for (const auto& c : t->gameObject()->components())
            if (auto* h = asHandler(c.get()); h && h->takesDrag() && live(c.get())) return c.get();
    return nullptr;
}

void CanvasSystem::hover(Vec2 p) {
    const Hit* h = hitAt(p);
    Component* now = h ? handlerFor(h->graphic.get()) : nullptr;
    Component* before = hovered_.get();
    if (now == before) return;
    if (auto* b = asHandler(before)) b->hoverChanged(false);
    if (auto* n = asHandler(now)) n->hoverChanged(true);
    hovered_ = now;
}

void CanvasSystem::route(const PointerEvent& e) {
    const Vec2 p{e.x, e.y};
    Pointer& ptr = pointers_[e.id];
    switch (e.phase) {
        case PointerPhase::Began: {
            ptr = {};
            ptr.press = ptr.last = p;
            if (const Hit* h = hitAt(p)) {
                Component* handler = handlerFor(h->graphic.get());
                ptr.handler = handler;
                ptr.dragger = draggerFor(handler, h->graphic.get());
                ptr.clickable = handler != nullptr;
                if (auto* hd = asHandler(handler)) hd->pointerDown(dataFor(e.id, p, p, p));
            }
            break;
        }
        case PointerPhase::Moved: {
            if (e.id == PointerEvent::kMouse && !ptr.handler && !ptr.dragger) hover(p);
            Component* dragger = ptr.dragger.get();
            if (dragger && live(dragger)) {
                // A control that drags itself (a slider) follows every move; a
                // scroll list above the pressed control takes over past the threshold.
                const bool handlerDrags = dragger == ptr.handler.get();
                Vec2 from = ptr.last;
                if (!ptr.dragging && glm::length(p - ptr.press) >= kDragThreshold) {
                    ptr.dragging = true;
                    if (!handlerDrags) {
                        from = ptr.press;  // the content follows the finger from where it went down
                        ptr.clickable = false;  // scrolling away from a button means it will not click
                        if (auto* hd = asHandler(ptr.handler.get())) hd->pointerUp(dataFor(e.id, p, ptr.press, ptr.last));
                        ptr.handler.reset();
                    }
                }
                if (ptr.dragging || handlerDrags)
                    if (auto* hd = asHandler(dragger)) hd->drag(dataFor(e.id, p, ptr.press, from));
            }
            ptr.last = p;
            break;
        }
        case PointerPhase::Ended:
        case PointerPhase::Cancelled: {
            Component* handler = ptr.handler.get();
            if (auto* hd = asHandler(handler)) {
                hd->pointerUp(dataFor(e.id, p, ptr.press, ptr.last));
                if (e.phase == PointerPhase::Ended && ptr.clickable && live(handler)) {
                    const Hit* h = hitAt(p);
                    if (h && handlerFor(h->graphic.get()) == handler) hd->pointerClick(dataFor(e.id, p, ptr.press, ptr.last));
                }
            }
            pointers_.erase(e.id);
            if (e.id == PointerEvent::kMouse) hover(p);
            break;
        }
    }
}

void CanvasSystem::scroll(Vec2 p, float delta) {
    const Hit* h = hitAt(p);
    if (!h) return;
    for (const Transform* t = &h->graphic->gameObject()->transform(); t; t = t->parent())
        if (auto* list = t->gameObject()->GetComponent<ScrollList>(); list && list->isActiveAndEnabled()) {
            list->scrollWheel(delta);
            return;
        }
}

}  // namespace eng::ui
