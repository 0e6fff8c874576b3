#pragma once
// Small builders for the consent screen's and the menu's retained UI:
// elements placed by anchor, tinted rounded panels, labels with a soft
// shadow, buttons with a caption, and option rows with a check box. Canvas
// units are those of an 800 x 480 screen matched by height.
#include <functional>
#include <string>

#include "engine/core/Math.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/retained/Button.h"
#include "engine/ui/retained/Canvas.h"
#include "engine/ui/retained/Image.h"
#include "engine/ui/retained/RectTransform.h"
#include "engine/ui/retained/Text.h"
#include "engine/ui/retained/Toggle.h"

namespace content::menuui {

// Colours shared by both screens.
namespace palette {
inline constexpr eng::Color play{0.1f, 0.62f, 0.36f, 1};       // the way into the city
inline constexpr eng::Color primary{0.16f, 0.42f, 0.92f, 1};   // ordinary buttons
inline constexpr eng::Color quiet{0.22f, 0.27f, 0.4f, 0.95f};  // back, refuse, secondary
inline constexpr eng::Color panel{0.05f, 0.08f, 0.18f, 0.86f};
inline constexpr eng::Color gold{1.f, 0.8f, 0.3f, 1};
inline constexpr eng::Color text{0.94f, 0.96f, 1.f, 1};
inline constexpr eng::Color softText{0.7f, 0.77f, 0.9f, 1};
}  // namespace palette

struct Place {
    eng::Vec2 anchor{0.5f, 0.5f};
    eng::Vec2 position{0, 0};
    eng::Vec2 size{100, 40};
    eng::Vec2 pivot{0.5f, 0.5f};
};

// A click handler that calls one operation of a behaviour while it lives.
template <class T>
std::function<void()> call(T* target, void (T::*operation)()) {
    eng::Ref<T> ref = target;
    return [ref, operation] {
        if (T* t = ref.get()) (t->*operation)();
    };
}

eng::ui::Canvas* canvas(const char* name, int sortingOrder);
eng::ui::RectTransform* element(eng::GameObject* parent, const char* name, const Place& at);
// Stretched over the whole parent.
eng::ui::RectTransform* filler(eng::GameObject* parent, const char* name);
eng::ui::Image* panel(eng::GameObject* parent, const char* name, const Place& at, const eng::Color& tint);
eng::ui::Image* picture(eng::GameObject* parent, const char* name, const char* pictureName, const Place& at,
                        const eng::Color& tint = eng::Color::white());
eng::ui::Text* label(eng::GameObject* parent, const char* name, const std::string& text, int fontSize, const Place& at,
                     eng::TextAnchor alignment = eng::TextAnchor::MiddleCenter, const eng::Color& colour = palette::text);
eng::ui::Button* button(eng::GameObject* parent, const char* name, const std::string& caption, const Place& at,
                        const eng::Color& tint, std::function<void()> onClick, int fontSize = 22);
// A check box and its caption; the whole row takes the click.
eng::ui::Toggle* optionRow(eng::GameObject* parent, const char* name, const std::string& caption, const Place& at,
                           std::function<void()> onChange);

}  // namespace content::menuui
