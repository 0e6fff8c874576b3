#include "engine/ui/immediate/GuiStyle.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/render/GpuReleaseQueue.h"

namespace eng {

namespace {

// A rounded panel picture, so the built-in skin looks deliberate: a darker
// rim and a soft top highlight on a base colour.
std::shared_ptr<Texture> panelTexture(Color base, Color rim) {
    constexpr int n = 16;
    Image img(n, n, 4);
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            const int dx = std::min(x, n - 1 - x), dy = std::min(y, n - 1 - y);
            const bool corner = dx + dy < 2;
            const bool edge = dx == 0 || dy == 0 || dx + dy == 2;
            Color c = edge ? rim : lerpColor(base, Color::white(), y < n / 2 ? 0.08f : 0.f);
            std::uint8_t* px = img.at(x, y);
            px[0] = std::uint8_t(c.r * 255), px[1] = std::uint8_t(c.g * 255), px[2] = std::uint8_t(c.b * 255);
            px[3] = corner ? 0 : std::uint8_t(c.a * 255);
        }
    TextureOptions o;
    o.wrap = TextureWrap::Clamp;
    return Texture::fromImage(std::move(img), o);
}

}  // namespace

GUIStyle& GUIStyle::none() {
    static GUIStyle style("none");
    return style;
}

TextFormat GUIStyle::textFormat(const Color& color) const {
    TextFormat f;
    f.font = font;
    f.fontSize = float(fontSize > 0 ? fontSize : Font::kDefaultSize);
    f.color = color;
    f.alignment = alignment;
    f.wordWrap = wordWrap;
    f.richText = richText;
    return f;
}

Vec2 GUIStyle::CalcSize(std::string_view text) const {
    Vec2 s = measureText(text, textFormat(normal.textColor));
    return {s.x + float(padding.horizontal()), s.y + float(padding.vertical())};
}

float GUIStyle::CalcHeight(std::string_view text, float width) const {
    TextFormat f = textFormat(normal.textColor);
    f.wordWrap = true;
    return measureText(text, f, width - float(padding.horizontal())).y + float(padding.vertical());
}

GUISkin::GUISkin() {
    label.padding = {2, 2, 2, 2};
    label.wordWrap = true;
    button.alignment = TextAnchor::MiddleCenter;
    button.padding = {6, 6, 4, 4};
    box.alignment = TextAnchor::UpperCenter;
    box.padding = {4, 4, 4, 4};
}

GUIStyle& GUISkin::addStyle(GUIStyle style) {
    if (GUIStyle* existing = FindStyle(style.name)) {
        *existing = std::move(style);
        return *existing;
    }
    custom_.push_back(std::move(style));
    return custom_.back();
}

GUIStyle* GUISkin::FindStyle(std::string_view name) {
    for (GUIStyle& s : custom_)
        if (s.name == name) return &s;
    if (name == "box") return &box;
    if (name == "button") return &button;
    if (name == "label") return &label;
    return nullptr;
}

GUIStyle& GUISkin::GetStyle(std::string_view name) {
    if (GUIStyle* s = FindStyle(name)) return *s;
    if (std::find(reportedMissing_.begin(), reportedMissing_.end(), name) == reportedMissing_.end()) {
        reportedMissing_.emplace_back(name);
        logLine("GUISkin: no style named " + std::string(name) + ", using label");
    }
    return label;
}

std::shared_ptr<GUISkin> GUISkin::builtin() {
    // The release queue must outlive this static's textures (statics die in reverse order).
    (void)gpuReleaseQueue();
    static std::shared_ptr<GUISkin> skin = [] {
        auto s = std::make_shared<GUISkin>();
        const Color rim{0.05f, 0.07f, 0.1f, 0.9f};
        s->button.normal.background = panelTexture({0.18f, 0.22f, 0.3f, 0.92f}, rim);
        s->button.hover.background = panelTexture({0.25f, 0.31f, 0.42f, 0.95f}, rim);
        s->button.active.background = panelTexture({0.1f, 0.13f, 0.18f, 0.95f}, rim);
        s->button.border = s->box.border = {4, 4, 4, 4};
        s->box.normal.background = panelTexture({0.1f, 0.12f, 0.16f, 0.8f}, rim);
        return s;
    }();
    return skin;
}

}  // namespace eng
