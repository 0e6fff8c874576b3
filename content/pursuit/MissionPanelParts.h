#pragma once
// The pieces the call panels (arrest, escort) are built from: their own
// canvas on the 800 x 480 virtual screen, the glass card at the top centre,
// and the images and labels laid on it.
#include <memory>

#include "engine/core/Math.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/retained/RectTransform.h"
#include "engine/ui/retained/Sprite.h"
#include "engine/ui/retained/Text.h"

namespace content::missionpanel {

std::shared_ptr<eng::ui::Sprite> sprite(const char* path, int border = 0);
eng::ui::RectTransform* element(eng::GameObject* parent, const char* name, eng::Vec2 pos, eng::Vec2 size);
eng::ui::Text* label(eng::GameObject* parent, const char* name, eng::Vec2 pos, eng::Vec2 size, int fontSize, eng::TextAnchor align,
                     const eng::Color& colour = eng::Color::white());

// The panel's root `rootName` under `parent` with its canvas, and its card
// `cardName` of `size` hanging from the top centre; returns the card.
eng::GameObject* card(eng::GameObject* parent, const char* rootName, const char* cardName, eng::Vec2 size, eng::GameObject*& root);

}  // namespace content::missionpanel
