#pragma once
// Lays out and draws every root canvas, and routes pointers to its elements.
// Each walk records the raycast targets in drawing order with their screen
// rectangles and clips; pointers hit the last (top-most) one that contains
// them. Events are routed at the start of the frame, after the layout has
// been refreshed, so an element shown or hidden last frame is hit as shown.
#include <map>
#include <vector>

#include "engine/render/DrawList2D.h"
#include "engine/scene/Object.h"
#include "engine/ui/OverlayWriter.h"
#include "engine/ui/PointerEvent.h"
#include "engine/ui/retained/Graphic.h"
#include "engine/ui/retained/RectTransform.h"

namespace eng {
class GameObject;
class Component;
}

namespace eng::ui {

class PointerHandler;
class Canvas;

class CanvasSystem {
public:
    static constexpr float kDragThreshold = 10;  // pixels before a press becomes a drag

    void draw(DrawList2D& out);
    void refreshLayout();
    void route(const PointerEvent& e);
    void scroll(Vec2 screenPoint, float delta);
    bool hitsElement(Vec2 screenPoint) const;
    void forgetPresses() { pointers_.clear(); }
    // The top-most raycast target under the point, or null.
    Graphic* raycast(Vec2 screenPoint) const;

private:
    struct Hit {
        Ref<Graphic> graphic;
        Rect rect;
        ClipRect clip;
    };
    struct Pointer {
        Ref<Component> handler;    // took the press
        Ref<Component> dragger;    // takes the drags (handler itself or a scroll list)
        Vec2 press{0, 0}, last{0, 0};
        bool dragging = false;
        bool clickable = false;
    };
    struct Walk {
        OverlayWriter* writer = nullptr;
        float scaleFactor = 1;
        float screenHeight = 0;
    };
    void walkAll(OverlayWriter* writer);
    void visit(GameObject* g, const Placement& parent, float alpha, bool blocks, ClipRect clip, Walk& w);
    const Hit* hitAt(Vec2 p) const;
    Component* handlerFor(Graphic* hit) const;
    Component* draggerFor(Component* handler, Graphic* hit) const;
    void hover(Vec2 p);

    std::vector<Hit> hits_;
    std::vector<Canvas*> roots_;
    std::map<int, Pointer> pointers_;
    Ref<Component> hovered_;
};

}  // namespace eng::ui
