#pragma once
// Small builders for the garage's retained UI: elements placed by anchor,
// tinted rounded panels, labels, pictures, buttons with a caption, sliders.
// Canvas units are those of an 800 x 480 screen matched by height.
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Math.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/retained/Button.h"
#include "engine/ui/retained/Image.h"
#include "engine/ui/retained/RectTransform.h"
#include "engine/ui/retained/Slider.h"
#include "engine/ui/retained/Text.h"

namespace content::garageui {

namespace palette {
inline constexpr eng::Color panel{0.04f, 0.07f, 0.16f, 0.82f};
inline constexpr eng::Color panelLight{0.1f, 0.15f, 0.3f, 0.9f};
inline constexpr eng::Color primary{0.16f, 0.42f, 0.92f, 1};
inline constexpr eng::Color play{0.1f, 0.62f, 0.36f, 1};
inline constexpr eng::Color unlock{0.95f, 0.62f, 0.1f, 1};
inline constexpr eng::Color quiet{0.22f, 0.27f, 0.4f, 0.95f};
inline constexpr eng::Color danger{0.75f, 0.2f, 0.2f, 1};
inline constexpr eng::Color gold{1.f, 0.82f, 0.3f, 1};
inline constexpr eng::Color text{0.94f, 0.96f, 1.f, 1};
inline constexpr eng::Color softText{0.7f, 0.77f, 0.9f, 1};
inline constexpr eng::Color selected{0.35f, 0.75f, 1.f, 1};
}  // namespace palette

struct Place {
    eng::Vec2 anchor{0.5f, 0.5f};
    eng::Vec2 position{0, 0};
    eng::Vec2 size{100, 40};
    eng::Vec2 pivot{0.5f, 0.5f};
};

// A handler that calls an operation of a behaviour while it lives.
template <class T, class... Args>
std::function<void()> call(T* target, void (T::*operation)(Args...), Args... args) {
    eng::Ref<T> ref = target;
    return [ref, operation, args...] {
        if (T* t = ref.get()) (t->*operation)(args...);
    };
}

eng::ui::RectTransform* element(eng::GameObject* parent, const char* name, const Place& at);
eng::ui::RectTransform* filler(eng::GameObject* parent, const char* name);
eng::ui::Image* panel(eng::GameObject* parent, const char* name, const Place& at, const eng::Color& tint);
eng::ui::Image* picture(eng::GameObject* parent, const char* name, std::shared_ptr<eng::ui::Sprite> sprite, const Place& at,
                        const eng::Color& tint = eng::Color::white());
eng::ui::Text* label(eng::GameObject* parent, const char* name, const std::string& text, int fontSize, const Place& at,
                     eng::TextAnchor alignment = eng::TextAnchor::MiddleCenter, const eng::Color& colour = palette::text);
eng::ui::Button* button(eng::GameObject* parent, const char* name, const std::string& caption, const Place& at, const eng::Color& tint,
                        std::function<void()> onClick, int fontSize = 20);
// An icon-only button (arrows).
eng::ui::Button* iconButton(eng::GameObject* parent, const char* name, std::shared_ptr<eng::ui::Sprite> icon, const Place& at,
                            std::function<void()> onClick);
// A horizontal slider with a track, a fill and a round handle.
eng::ui::Slider* slider(eng::GameObject* parent, const char* name, const Place& at, float minValue, float maxValue, float value,
                        std::function<void()> onChange);
// A caption and a filled bar for a 0..100 rating; returns the fill.
eng::ui::Image* ratingBar(eng::GameObject* parent, const char* name, const std::string& caption, const Place& at, const eng::Color& colour);

}  // namespace content::garageui
