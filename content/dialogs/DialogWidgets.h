#pragma once
// The parts every dialog panel is made of, in one look: a full-screen shade,
// a dark glass card with a coloured header band, bold titles, pill buttons.
// Canvas units: the dialog canvas is 480 units high on every screen.
#include <functional>
#include <memory>
#include <string>

#include "content/dialogs/DialogPictures.h"
#include "engine/core/Math.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/retained/RectTransform.h"
#include "engine/ui/text/TextLayout.h"

namespace eng::ui {
class Image;
class Text;
struct Sprite;
}  // namespace eng::ui

namespace content::dialogs {

namespace palette {
inline const eng::Color kShade{0.01f, 0.02f, 0.05f, 0.62f};
inline const eng::Color kPolice{0.16f, 0.42f, 0.95f, 1};
inline const eng::Color kGold{1.f, 0.74f, 0.16f, 1};
inline const eng::Color kRed{0.9f, 0.2f, 0.24f, 1};
inline const eng::Color kSteel{0.3f, 0.4f, 0.58f, 1};
inline const eng::Color kAmber{0.96f, 0.56f, 0.12f, 1};
inline const eng::Color kViolet{0.46f, 0.3f, 0.86f, 1};
inline const eng::Color kGo{0.15f, 0.72f, 0.38f, 1};
inline const eng::Color kText{1, 1, 1, 1};
inline const eng::Color kTextSoft{0.76f, 0.82f, 0.93f, 1};
inline const eng::Color kTextDim{0.55f, 0.61f, 0.72f, 1};
inline const eng::Color kSecondary{0.72f, 0.8f, 0.95f, 1};
inline const eng::Color kWell{0.02f, 0.04f, 0.09f, 0.55f};  // an inset area inside a card
}  // namespace palette

// The named pictures (registered once, shared).
std::shared_ptr<eng::ui::Sprite> Picture(const char* name);
void RegisterDialogPictures();

// An element anchored at `anchor` of its parent, its pivot there too unless given.
eng::ui::RectTransform* Element(eng::GameObject* parent, const char* name, eng::Vec2 anchor, eng::Vec2 pos,
                                eng::Vec2 size);
eng::ui::RectTransform* Element(eng::GameObject* parent, const char* name, eng::Vec2 anchor, eng::Vec2 pivot,
                                eng::Vec2 pos, eng::Vec2 size);
eng::ui::RectTransform* Stretched(eng::GameObject* parent, const char* name);

eng::ui::Image* AddImage(eng::GameObject* g, const char* picture, eng::Color tint = {1, 1, 1, 1});
eng::ui::Image* AddSliced(eng::GameObject* g, const char* picture, eng::Color tint = {1, 1, 1, 1});

struct LabelStyle {
    int size = 18;
    eng::Color color = palette::kText;
    eng::TextAnchor align = eng::TextAnchor::MiddleCenter;
    bool bold = false;
    bool shadow = false;  // a soft drop shadow, for text over pictures
};
eng::ui::Text* Label(eng::GameObject* parent, const char* name, const std::string& text, eng::Vec2 anchor,
                     eng::Vec2 pos, eng::Vec2 box, LabelStyle style);
eng::ui::Text* Label(eng::GameObject* parent, const char* name, const std::string& text, eng::Vec2 anchor,
                     eng::Vec2 pivot, eng::Vec2 pos, eng::Vec2 box, LabelStyle style);

// A panel covering the screen: the shade that dims the city and takes every
// touch, then whatever the panel holds.
eng::GameObject* Panel(eng::GameObject* canvas, const char* name);
// The glass card at the centre of a panel (offset by `pos`).
eng::GameObject* Card(eng::GameObject* panel, eng::Vec2 size, eng::Vec2 pos = {0, 0});
// The coloured band along a card's top, with its icon and bold title.
struct Header {
    eng::GameObject* band = nullptr;
    eng::ui::Text* title = nullptr;
};
Header CardHeader(eng::GameObject* card, eng::Color accent, DialogPictures::Icon icon, const std::string& title,
                  eng::Color titleColor = palette::kText, float height = 62);
// A darker inset area inside a card.
eng::GameObject* Well(eng::GameObject* parent, const char* name, eng::Vec2 anchor, eng::Vec2 pos, eng::Vec2 size);

enum class ButtonLook { Primary, Secondary };
struct ButtonParts {
    eng::GameObject* object = nullptr;
    eng::ui::Text* caption = nullptr;
};
// A pill button; `onClick` runs on release over it.
ButtonParts Button(eng::GameObject* parent, const char* name, const std::string& caption, eng::Vec2 anchor,
                   eng::Vec2 pos, eng::Vec2 size, eng::Color tint, ButtonLook look, std::function<void()> onClick);
// The dimmed stand-in a button shows while it is not ready yet.
ButtonParts WaitingButton(eng::GameObject* parent, const char* name, const std::string& caption, eng::Vec2 anchor,
                          eng::Vec2 pos, eng::Vec2 size);

}  // namespace content::dialogs
