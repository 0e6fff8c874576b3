/*
 * Turns a pointer position on the wheel into a colour. Presses and drags are converted to
 * bottom-left pixels and meet in OnGetColor, which pulls the point into the circle, places the
 * marker, samples the sprite's texture and passes the colour to the paint menu. A drag counts only
 * after a press has set isSelecting. Without a usable wheel rectangle the result is white and the
 * menu is not told.
 */
#include "game/garage/ColorPicker.h"

#include <cmath>

#include "engine/core/Screen.h"
#include "game/core/Partner.h"
#include "game/garage/PaintMenu.h"
#include "game/garage/TextureSpace.h"

void ColorPicker::Start() {
    if (!imgColorPick) imgColorPick = GetComponent<eng::ui::Image>();
    if (!thisRect) thisRect = GetComponent<eng::ui::RectTransform>();
    if (!myCanvas)
        if (eng::GameObject* canvas = partner::FindObject("Canvas")) myCanvas = canvas->GetComponent<eng::ui::Canvas>();
}

eng::Vec2 ColorPicker::bottomLeft(const eng::ui::PointerData& p) {
    // Pointer y grows downwards: on a screen 1080 pixels high, y 100 becomes 980.
    return {p.position.x, float(eng::Screen::height()) - p.position.y};
}

void ColorPicker::pointerDown(const eng::ui::PointerData& p) { OnClickDown(bottomLeft(p)); }

void ColorPicker::drag(const eng::ui::PointerData& p) {
    if (isSelecting) OnGetColor(bottomLeft(p));
}

void ColorPicker::OnClickDown(eng::Vec2 screenPointBottomLeft) {
    isSelecting = true;
    OnGetColor(screenPointBottomLeft);
}

eng::Color ColorPicker::OnGetColor(eng::Vec2 pointer) {
    const eng::ui::RectTransform* rect = thisRect.get();
    if (!rect) return eng::Color::white();
    // The wheel on screen: its lower-left corner and half its size, in pixels.
    const eng::Rect r = rect->screenRect();
    // The width alone gives the radius for both axes, so the wheel's rectangle has to be square.
    const float h = r.width * 0.5f;
    if (h <= 0) return eng::Color::white();
    sizeColorPickBigDIV2 = {h, h, 0};
    const eng::Vec2 corner{r.x, float(eng::Screen::height()) - (r.y + r.height)};
    eng::Vec2 d = pointer - corner - eng::Vec2(h, h);
    // Only points outside the circle are normalised, so the length is never zero. With h = 100, an
    // offset of (150, 0) becomes (98, 0).
    if (glm::dot(d, d) > h * h) d = glm::normalize(d) * h * kRimFraction;
    if (eng::ui::RectTransform* marker = pickerObj.get()) {
        // The marker hangs from the wheel's centre; canvas units are pixels over the scale.
        const float scale = myCanvas ? myCanvas->effectiveScaleFactor() : (rect->rootCanvas() ? rect->rootCanvas()->effectiveScaleFactor() : 1.f);
        marker->anchoredPosition = d / scale;
    }
    // Maps offsets from -h..h to 0..1: the centre gives 0.5, and 98 of 100 gives 0.99.
    const eng::Vec2 fraction{(d.x / h + 1.f) * 0.5f, (d.y / h + 1.f) * 0.5f};
    eng::Color c = eng::Color::white();
    if (const eng::ui::Image* img = imgColorPick.get(); img && img->sprite && img->sprite->texture) {
        const eng::Rect uvRect = img->sprite->uv();
        // The sprite may cover just part of its texture, so the fraction is scaled into the
        // sprite's own uv rectangle.
        const eng::Vec2 local = texspace::uvOfUpwardFraction(fraction);
        c = texspace::colorAt(img->sprite->texture->image(), {uvRect.x + local.x * uvRect.width, uvRect.y + local.y * uvRect.height});
    }
    if (PaintMenu* menu = myPaintMenu.get()) menu->SetColorPick(c);
    return c;
}
