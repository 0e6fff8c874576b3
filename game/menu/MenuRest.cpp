/*
 * Counts quiet seconds each frame and puts the menu's set to rest once they reach the limit.
 * Input, a new pose or the loading screen clears the count and enables the movers again. resting_
 * remembers which way the movers were last switched, so they are touched only on a change.
 */
#include "game/menu/MenuRest.h"

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/Renderer.h"
#include "game/menu/Menu46.h"
#include "game/menu/PoseAnimation.h"

bool MenuRest::anyInput() {
    using eng::Input;
    return Input::anyKey() || Input::touchCount() > 0 || Input::GetMouseButton(0) || Input::GetMouseButton(1) ||
           Input::GetMouseButton(2) || Input::mouseDelta() != eng::Vec2(0) || Input::mouseScrollDelta() != eng::Vec2(0);
}

void MenuRest::setMoving(bool moving) {
    resting_ = !moving;
    for (const auto& m : movers)
        if (eng::Behaviour* b = m.get()) b->setEnabled(moving);
}

void MenuRest::Update() {
    const Menu46* m = menu.get();
    // The loading screen counts and animates; it never rests.
    if (!m || m->StepLoading != Menu46::kLoadingNone) {
        quietFor_ = 0;
        if (resting_) setMoving(true);
        return;
    }
    const PoseAnimation* f = figure.get();
    const std::string& pose = f ? f->currentState() : pose_;
    const bool newPose = pose != pose_;
    pose_ = pose;
    if (anyInput() || newPose) {
        quietFor_ = 0;
        if (resting_) setMoving(true);
    } else {
        // Unscaled time, so the count goes on even when the game's time scale is zero.
        quietFor_ += eng::Time::unscaledDeltaTime();
    }
    const eng::GameObject* s = set.get();
    const bool setShown = s && s->activeInHierarchy();
    if (setShown && !resting_ && quietFor_ >= kRestAfter) {
        // This frame still moved the set a little; the marks start with the next.
        setMoving(false);
        return;
    }
    // A hidden set needs no quiet period: its view is marked still at once.
    if (!setShown || resting_) eng::Renderer::markViewStill();
}
