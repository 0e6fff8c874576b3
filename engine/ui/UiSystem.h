#pragma once
// The UI as an engine module. Pointer events from the platform queue up
// here; at the start of the frame they are routed to the retained UI (so
// click handlers run before Update, as input does); the GUI pass then sees
// the same events for immediate-mode buttons. At the end of the pass the
// retained canvases are drawn into the frame's 2D layer, then the
// immediate-mode GUI on top.
#include <string_view>
#include <vector>

#include "engine/scene/Runtime.h"
#include "engine/ui/PointerEvent.h"
#include "engine/ui/immediate/ImmediateGui.h"
#include "engine/ui/retained/CanvasSystem.h"

namespace eng {

class UiSystem final : public EngineModule {
public:
    // Registers itself with the running Runtime; unregisters when destroyed.
    UiSystem();
    ~UiSystem() override;
    UiSystem(const UiSystem&) = delete;
    UiSystem& operator=(const UiSystem&) = delete;

    // The live UI system, or null.
    static UiSystem* current();

    // Mouse and fingers, pixels from the top-left corner.
    void pointerEvent(const PointerEvent& e);
    // Mouse wheel over the screen point; positive scrolls content up.
    void scrollEvent(float x, float y, float delta);

    // Queues a press and a release at the centre of an element's rectangle,
    // as a player's tap (scenario tests click named buttons this way). The
    // tap goes to whatever is top-most there. False when the object is
    // missing, inactive or has no rect transform.
    bool tap(const GameObject* element, int pointerId = 0);
    bool tap(std::string_view objectName, int pointerId = 0);

    // True when the point lies over a retained-UI element that takes pointers.
    bool isPointerOverUi(float x, float y);

    ImmediateGui& immediate() { return immediate_; }
    ui::CanvasSystem& canvases() { return canvases_; }

    void beginFrame() override;
    void guiBegin() override;
    void guiEnd() override;
    void guiBehaviour(Behaviour& behaviour) override;
    // Presses held across a scene change belong to controls that are gone.
    void sceneUnloading(Scene& scene) override;

private:
    std::vector<PointerEvent> queued_;
    std::vector<PointerEvent> frameEvents_;
    struct Scroll {
        float x, y, delta;
    };
    std::vector<Scroll> scrolls_;
    ImmediateGui immediate_;
    ui::CanvasSystem canvases_;
    Runtime* runtime_ = nullptr;
};

}  // namespace eng
