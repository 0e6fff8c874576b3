#pragma once
// Small helpers for laying out retained UI in the panel builders: an element
// with its anchor, pivot, position and size (canvas units, y up), a label and
// a picture on it.
#include <memory>
#include <string>

#include "engine/core/Math.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/retained/Image.h"
#include "engine/ui/retained/RectTransform.h"
#include "engine/ui/retained/Text.h"

namespace content::ui {

struct Place {
    eng::Vec2 anchor{0.5f, 0.5f};
    eng::Vec2 pivot{0.5f, 0.5f};
    eng::Vec2 position{0, 0};
    eng::Vec2 size{100, 100};
};

eng::ui::RectTransform* element(eng::GameObject* parent, const std::string& name, const Place& place);
// A label filling `place`; a soft shadow keeps it readable over the city.
eng::ui::Text* label(eng::GameObject* parent, const std::string& name, const Place& place, const std::string& text,
                     int fontSize, eng::TextAnchor alignment, const eng::Color& colour = eng::Color::white(),
                     bool shadow = true);
// A picture filling `place`: the named texture, nine-sliced when `border` > 0,
// tinted by `colour`; a plain colour when the path is empty. It lets taps
// through until its raycastTarget is set.
eng::ui::Image* picture(eng::GameObject* parent, const std::string& name, const Place& place, const std::string& texturePath,
                        const eng::Color& colour = eng::Color::white(), int border = 0);

}  // namespace content::ui
