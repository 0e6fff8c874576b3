#pragma once
// The immediate-mode GUI, called from behaviours' OnGUI: rectangles in
// screen pixels, origin top-left. Drawn over the retained UI, in call order;
// across depths, lower `depth` is on top. The state below (skin, colours,
// matrix, depth) is reset to its defaults at the start of every GUI pass.
#include <memory>
#include <string_view>

#include "engine/core/Math.h"
#include "engine/render/Texture.h"
#include "engine/ui/Rect.h"
#include "engine/ui/immediate/GuiStyle.h"

namespace eng {

enum class ScaleMode { StretchToFill, ScaleAndCrop, ScaleToFit };

struct GUI {
    using TexturePtr = std::shared_ptr<const Texture>;

    static inline std::shared_ptr<GUISkin> skin;  // null: GUISkin::builtin()
    static inline Color color = Color::white();            // tints everything
    static inline Color backgroundColor = Color::white();  // tints backgrounds
    static inline Color contentColor = Color::white();     // tints text and images
    static inline Mat4 matrix{1.f};  // maps GUI coordinates to the screen
    static inline int depth = 0;
    static inline bool enabled = true;  // disabled controls draw faded and do not click

    static void Label(const Rect& r, std::string_view text);
    static void Label(const Rect& r, std::string_view text, std::string_view styleName);
    static void Label(const Rect& r, std::string_view text, const GUIStyle& style);
    static void Label(const Rect& r, const TexturePtr& image, const GUIStyle& style);

    static void Box(const Rect& r, std::string_view text);
    static void Box(const Rect& r, std::string_view text, std::string_view styleName);
    static void Box(const Rect& r, std::string_view text, const GUIStyle& style);

    // True on the frame a press that began inside is released inside.
    static bool Button(const Rect& r, std::string_view text);
    static bool Button(const Rect& r, std::string_view text, std::string_view styleName);
    static bool Button(const Rect& r, std::string_view text, const GUIStyle& style);
    static bool Button(const Rect& r, const TexturePtr& image);
    static bool Button(const Rect& r, const TexturePtr& image, std::string_view styleName);
    static bool Button(const Rect& r, const TexturePtr& image, const GUIStyle& style);

    static void DrawTexture(const Rect& r, const TexturePtr& tex, ScaleMode mode = ScaleMode::StretchToFill,
                            bool alphaBlend = true);
    // texCoords in normalised picture units with the origin at the picture's
    // bottom-left corner and v up, as map and sprite-sheet code computes them.
    static void DrawTextureWithTexCoords(const Rect& r, const TexturePtr& tex, const Rect& texCoords,
                                         bool alphaBlend = true);

    // The current skin (never null).
    static GUISkin& currentSkin();
    static void resetState();
};

struct GUIUtility {
    // Rotates what follows by `angle` degrees (clockwise on screen) about a screen point.
    static void RotateAroundPivot(float angle, Vec2 pivot);
    static void ScaleAroundPivot(Vec2 scale, Vec2 pivot);
};

}  // namespace eng
