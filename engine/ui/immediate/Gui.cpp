#include "engine/ui/immediate/Gui.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Log.h"
#include "engine/ui/immediate/ImmediateGui.h"

namespace eng {

namespace {

// Null outside the GUI pass, with one log line the first time.
ImmediateGui* context() {
    ImmediateGui* gui = ImmediateGui::current();
    if (gui && gui->inPass()) return gui;
    static bool reported = false;
    if (!reported) logLine(gui ? "GUI: drawn outside OnGUI, ignored" : "GUI: no UI system running, ignored");
    reported = true;
    return nullptr;
}

Color faded(Color c) {
    if (!GUI::enabled) c.a *= 0.5f;
    return c;
}

// The background in nine parts: corners stay their size, edges and middle stretch.
void drawBackground(OverlayWriter& w, const Rect& r, const GUI::TexturePtr& tex, const RectOffset& b, const Color& c) {
    if (!tex) return;
    if (b.horizontal() == 0 && b.vertical() == 0) {
        w.rect(tex, r, {0, 0, 1, 1}, c);
        return;
    }
    const float tw = float(std::max(1, tex->width())), th = float(std::max(1, tex->height()));
    w.nineSlice(tex, r, {0, 0, 1, 1}, {float(b.left), float(b.right), float(b.top), float(b.bottom)},
                {b.left / tw, b.right / tw, b.top / th, b.bottom / th}, c);
}

Rect fitRect(const Rect& r, float aspect, ScaleMode mode, Rect& uv) {
    uv = {0, 0, 1, 1};
    if (mode == ScaleMode::StretchToFill || aspect <= 0 || r.height <= 0) return r;
    const float boxAspect = r.width / r.height;
    if (mode == ScaleMode::ScaleToFit) {
        if (aspect > boxAspect) {
            float h = r.width / aspect;
            return {r.x, r.y + (r.height - h) * 0.5f, r.width, h};
        }
        float w = r.height * aspect;
        return {r.x + (r.width - w) * 0.5f, r.y, w, r.height};
    }
    // Crop: fill the box, cut the overflow out of the picture.
    if (aspect > boxAspect) {
        float keep = boxAspect / aspect;
        uv = {(1 - keep) * 0.5f, 0, keep, 1};
    } else {
        float keep = aspect / boxAspect;
        uv = {0, (1 - keep) * 0.5f, 1, keep};
    }
    return r;
}

const GUIStyleState& stateOf(const GUIStyle& s, const ControlState& st) {
    if (st.active) return s.active;
    if (st.hover) return s.hover;
    return s.normal;
}

void drawContent(ImmediateGui& gui, const Rect& r, std::string_view text, const GUI::TexturePtr& image,
                 const GUIStyle& style, const ControlState& st) {
    OverlayWriter w = gui.writer();
    const GUIStyleState& state = stateOf(style, st);
    const GUI::TexturePtr& bg = state.background ? state.background : style.normal.background;
    drawBackground(w, r, bg, style.border, faded(multiply(GUI::color, GUI::backgroundColor)));
    Rect content = style.padding.remove(r);
    content.x += style.contentOffset.x;
    content.y += style.contentOffset.y;
    const Color tint = faded(multiply(GUI::color, GUI::contentColor));
    if (image) {
        Rect uv;
        Rect box = fitRect(content, float(image->width()) / float(std::max(1, image->height())), ScaleMode::ScaleToFit, uv);
        w.rect(image, box, uv, tint);
        return;
    }
    if (text.empty()) return;
    TextFormat f = style.textFormat(state.textColor);
    if (!f.font) f.font = GUI::currentSkin().font;
    w.text(gui.layout(text, f, content.size()), content.position(), tint);
}

void doLabel(const Rect& r, std::string_view text, const GUI::TexturePtr& image, const GUIStyle& style) {
    if (ImmediateGui* gui = context()) drawContent(*gui, r, text, image, style, {});
}

bool doButton(const Rect& r, std::string_view text, const GUI::TexturePtr& image, const GUIStyle& style) {
    ImmediateGui* gui = context();
    if (!gui) return false;
    ControlState st = gui->control(r, GUI::enabled);
    drawContent(*gui, r, text, image, style, st);
    return st.clicked;
}

}  // namespace

GUISkin& GUI::currentSkin() { return skin ? *skin : *GUISkin::builtin(); }

void GUI::resetState() {
    skin.reset();
    color = backgroundColor = contentColor = Color::white();
    matrix = Mat4(1.f);
    depth = 0;
    enabled = true;
}

void GUI::Label(const Rect& r, std::string_view text) { doLabel(r, text, nullptr, currentSkin().label); }
void GUI::Label(const Rect& r, std::string_view text, std::string_view styleName) {
    doLabel(r, text, nullptr, currentSkin().GetStyle(styleName));
}
void GUI::Label(const Rect& r, std::string_view text, const GUIStyle& style) { doLabel(r, text, nullptr, style); }
void GUI::Label(const Rect& r, const TexturePtr& image, const GUIStyle& style) { doLabel(r, {}, image, style); }

void GUI::Box(const Rect& r, std::string_view text) { doLabel(r, text, nullptr, currentSkin().box); }
void GUI::Box(const Rect& r, std::string_view text, std::string_view styleName) {
    doLabel(r, text, nullptr, currentSkin().GetStyle(styleName));
}
void GUI::Box(const Rect& r, std::string_view text, const GUIStyle& style) { doLabel(r, text, nullptr, style); }

bool GUI::Button(const Rect& r, std::string_view text) { return doButton(r, text, nullptr, currentSkin().button); }
bool GUI::Button(const Rect& r, std::string_view text, std::string_view styleName) {
    return doButton(r, text, nullptr, currentSkin().GetStyle(styleName));
}
bool GUI::Button(const Rect& r, std::string_view text, const GUIStyle& style) { return doButton(r, text, nullptr, style); }
bool GUI::Button(const Rect& r, const TexturePtr& image) { return doButton(r, {}, image, currentSkin().button); }
bool GUI::Button(const Rect& r, const TexturePtr& image, std::string_view styleName) {
    return doButton(r, {}, image, currentSkin().GetStyle(styleName));
}
bool GUI::Button(const Rect& r, const TexturePtr& image, const GUIStyle& style) { return doButton(r, {}, image, style); }

void GUI::DrawTexture(const Rect& r, const TexturePtr& tex, ScaleMode mode, bool alphaBlend) {
    ImmediateGui* gui = context();
    if (!gui || !tex) return;
    Rect uv;
    Rect box = fitRect(r, float(tex->width()) / float(std::max(1, tex->height())), mode, uv);
    Color c = faded(GUI::color);
    if (!alphaBlend) c.a = 1;
    gui->writer().rect(tex, box, uv, c);
}

void GUI::DrawTextureWithTexCoords(const Rect& r, const TexturePtr& tex, const Rect& tc, bool alphaBlend) {
    ImmediateGui* gui = context();
    if (!gui || !tex) return;
    // Flip from v-up picture units to the texture's top-down rows.
    const Rect uv{tc.x, 1.f - tc.y - tc.height, tc.width, tc.height};
    Color c = faded(GUI::color);
    if (!alphaBlend) c.a = 1;
    gui->writer().rect(tex, r, uv, c);
}

void GUIUtility::RotateAroundPivot(float angle, Vec2 pivot) {
    Mat4 m = glm::translate(Mat4(1.f), Vec3(pivot, 0.f));
    m = glm::rotate(m, angle * kDeg2Rad, Vec3(0, 0, 1));
    m = glm::translate(m, Vec3(-pivot, 0.f));
    GUI::matrix = m * GUI::matrix;
}

void GUIUtility::ScaleAroundPivot(Vec2 scale, Vec2 pivot) {
    Mat4 m = glm::translate(Mat4(1.f), Vec3(pivot, 0.f));
    m = glm::scale(m, Vec3(scale, 1.f));
    m = glm::translate(m, Vec3(-pivot, 0.f));
    GUI::matrix = m * GUI::matrix;
}

}  // namespace eng
