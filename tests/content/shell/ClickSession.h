#pragma once
// A player's session without a window (the scenes and modules of
// SceneSession), with scripted mouse and finger input handed to the app's own
// event delivery, so a click reaches the UI exactly as a window's does. The
// pointer goes to where a button is drawn, never to its handler.
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <string_view>

#include "../menu/ShellFixture.h"
#include "app/ApplicationEvents.h"
#include "app/EventDelivery.h"
#include "content/scenes/GameScenes.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/input/InputInjector.h"
#include "engine/input/InputSystem.h"
#include "engine/io/PrefStore.h"
#include "engine/io/Settings.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/retained/RectTransform.h"
#include "game/core/Config.h"
#include "game/menu/Menu46.h"

namespace shelltest {

enum class Pointer { Mouse, Finger };

inline const char* nameOf(Pointer p) { return p == Pointer::Mouse ? "mouse" : "finger"; }
inline void PrintTo(Pointer p, std::ostream* os) { *os << nameOf(p); }

class ClickSession : public SceneSession {
protected:
    // Frames until the condition holds, at most `limit` seconds of them.
    template <class Condition>
    bool waitFor(Condition done, float limit) {
        for (int i = 0; i < int(limit / kFrame) && !done(); ++i) frames(1);
        return done();
    }

    // Press in one frame, release in the next, as a hand does. Positions are
    // pixels from the bottom-left, as the injector takes them.
    void clickAt(eng::Vec2 p) {
        if (pointer == Pointer::Mouse) {
            inject.pressMouseButton(0, p);
            frames(1);
            inject.releaseMouseButton(0, p);
        } else {
            const int finger = inject.beginTouch(p);
            frames(1);
            inject.endTouch(finger, p);
        }
        frames(1);
    }
    static eng::Vec2 fromTopLeft(eng::Vec2 p) { return {p.x, float(eng::Screen::height()) - p.y}; }
    // Where a retained-UI element is drawn, or nothing when it is not on screen.
    static std::optional<eng::Vec2> placeOf(const eng::GameObject* g, eng::Vec2 within = {0.5f, 0.5f}) {
        if (!g || !g->activeInHierarchy()) return std::nullopt;
        const auto* r = g->GetComponent<eng::ui::RectTransform>();
        if (!r) return std::nullopt;
        const eng::Rect s = r->screenRect();
        return fromTopLeft({s.x + s.width * within.x, s.y + s.height * within.y});
    }
    // The named element anywhere below `parent` (or anywhere), on screen or not:
    // names such as "BtHome" are used by more than one screen.
    static eng::GameObject* element(const char* name, const char* parent = nullptr) {
        if (!parent) return eng::GameObject::Find(name);
        eng::GameObject* p = eng::GameObject::Find(parent);
        return p ? below(p->transform(), name) : nullptr;
    }
    static eng::GameObject* below(const eng::Transform& t, std::string_view name) {
        for (int i = 0; i < t.childCount(); ++i) {
            eng::GameObject* child = t.GetChild(i)->gameObject();
            if (child->name == name) return child;
            if (eng::GameObject* found = below(child->transform(), name)) return found;
        }
        return nullptr;
    }
    // Clicks the middle of a visible button; false when it is not on screen.
    [[nodiscard]] bool click(const char* name, const char* parent = nullptr, eng::Vec2 within = {0.5f, 0.5f}) {
        const auto p = placeOf(element(name, parent), within);
        if (!p) return false;
        clickAt(*p);
        return true;
    }
    Pointer pointer = Pointer::Mouse;
    ApplicationEvents lifecycle{rt};
    eng::InputInjector inject{input, EventDelivery(input, ui, lifecycle)};
};

}  // namespace shelltest
