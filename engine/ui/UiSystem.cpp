#include "engine/ui/UiSystem.h"

#include "engine/core/Log.h"
#include "engine/render/DrawList2D.h"
#include "engine/ui/retained/RectTransform.h"

namespace eng {

namespace {
UiSystem* g_current = nullptr;
}

UiSystem::UiSystem() : runtime_(Runtime::instance()) {
    if (runtime_) runtime_->addModule(this);
    if (!g_current) g_current = this;
}

UiSystem::~UiSystem() {
    if (runtime_ && Runtime::instance() == runtime_) runtime_->removeModule(this);
    if (g_current == this) g_current = nullptr;
}

UiSystem* UiSystem::current() { return g_current; }

void UiSystem::pointerEvent(const PointerEvent& e) { queued_.push_back(e); }

void UiSystem::scrollEvent(float x, float y, float delta) { scrolls_.push_back({x, y, delta}); }

bool UiSystem::tap(const GameObject* element, int pointerId) {
    if (!element || !element->activeInHierarchy()) return false;
    const auto* rt = element->GetComponent<ui::RectTransform>();
    if (!rt) return false;
    const Vec2 c = rt->screenRect().center();
    pointerEvent({pointerId, c.x, c.y, PointerPhase::Began});
    pointerEvent({pointerId, c.x, c.y, PointerPhase::Ended});
    return true;
}

bool UiSystem::tap(std::string_view objectName, int pointerId) {
    if (tap(GameObject::Find(objectName), pointerId)) return true;
    logLine("UiSystem: no visible UI element named " + std::string(objectName) + " to tap");
    return false;
}

bool UiSystem::isPointerOverUi(float x, float y) { return canvases_.hitsElement({x, y}); }

void UiSystem::beginFrame() {
    frameEvents_.clear();
    frameEvents_.swap(queued_);
    if (!frameEvents_.empty() || !scrolls_.empty()) canvases_.refreshLayout();
    for (const PointerEvent& e : frameEvents_) canvases_.route(e);
    for (const Scroll& s : scrolls_) canvases_.scroll({s.x, s.y}, s.delta);
    scrolls_.clear();
}

void UiSystem::guiBegin() {
    // The layer is ours alone; whatever the renderer did not consume is stale.
    frameOverlay().clear();
    immediate_.beginPass(frameEvents_);
}

void UiSystem::sceneUnloading(Scene&) {
    immediate_.forgetPresses();
    canvases_.forgetPresses();
}

void UiSystem::guiEnd() {
    DrawList2D& overlay = frameOverlay();
    canvases_.draw(overlay);
    immediate_.endPass(overlay);
}

}  // namespace eng

namespace eng {
void UiSystem::guiBehaviour(Behaviour&) { immediate().beginBehaviour(); }
}  // namespace eng
