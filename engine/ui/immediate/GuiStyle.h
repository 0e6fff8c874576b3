#pragma once
// Skins for the immediate-mode GUI: named styles with a font, a font size,
// text colour and background per state, alignment, padding and a nine-slice
// border for backgrounds.
#include <deque>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Math.h"
#include "engine/render/Texture.h"
#include "engine/ui/Rect.h"
#include "engine/ui/text/Font.h"
#include "engine/ui/text/TextLayout.h"

namespace eng {

struct GUIStyleState {
    std::shared_ptr<const Texture> background;  // null: the normal state's background
    Color textColor = Color::white();
};

class GUIStyle {
public:
    GUIStyle() = default;
    explicit GUIStyle(std::string styleName) : name(std::move(styleName)) {}

    std::string name;
    std::shared_ptr<Font> font;  // null: the skin's font, then the default font
    int fontSize = 0;            // 0: Font::kDefaultSize
    GUIStyleState normal, hover, active;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool wordWrap = false;
    bool richText = true;
    RectOffset border;   // parts of the background kept unstretched
    RectOffset padding;  // content inset
    Vec2 contentOffset{0, 0};

    // Pixel size of text drawn in this style, padding included.
    Vec2 CalcSize(std::string_view text) const;
    // Height of `text` wrapped at `width`, padding included.
    float CalcHeight(std::string_view text, float width) const;

    TextFormat textFormat(const Color& color) const;
    // A shared empty style that draws nothing but text.
    static GUIStyle& none();
};

class GUISkin {
public:
    GUISkin();
    std::shared_ptr<Font> font;  // null: the default font
    GUIStyle box{"box"}, button{"button"}, label{"label"};

    // Adds a style or replaces the one of the same name; the reference stays valid.
    GUIStyle& addStyle(GUIStyle style);
    // Null when the skin has no such style.
    GUIStyle* FindStyle(std::string_view name);
    // The named style; a missing name is logged once and gets the label style.
    GUIStyle& GetStyle(std::string_view name);

    // The look used when no skin is selected.
    static std::shared_ptr<GUISkin> builtin();

private:
    std::deque<GUIStyle> custom_;
    std::deque<std::string> reportedMissing_;
};

}  // namespace eng
