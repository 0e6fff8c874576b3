#pragma once
// Small builders for the HUD's retained-UI pieces, so the popup, the notice
// and the celebration read as layout data. Canvas units follow an 800 x 480
// screen matched by height, y up.
#include <string>

#include "engine/core/Math.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/retained/Button.h"
#include "engine/ui/retained/Canvas.h"
#include "engine/ui/retained/Image.h"
#include "engine/ui/retained/RectTransform.h"
#include "engine/ui/retained/Text.h"

namespace content::hud {

// A screen canvas over the driving controls.
eng::ui::Canvas* screenCanvas(eng::GameObject* root, int sortingOrder);
// An element centred on an anchor of its parent.
eng::ui::RectTransform* element(eng::GameObject* parent, const std::string& name, eng::Vec2 anchor, eng::Vec2 pos,
                                eng::Vec2 size);
// A picture from a named texture; a border above 0 nine-slices it.
eng::ui::Image* picture(eng::GameObject* on, const char* texturePath, int border = 0);
// A text with a soft drop shadow.
eng::ui::Text* label(eng::GameObject* parent, const std::string& name, const std::string& text, int size, eng::Vec2 pos,
                     eng::Vec2 box, const eng::Color& colour);
// A button with a sliced face and a centred caption.
eng::ui::Button* button(eng::GameObject* parent, const std::string& name, const std::string& caption, const char* face,
                        eng::Vec2 pos, eng::Vec2 size);

}  // namespace content::hud
