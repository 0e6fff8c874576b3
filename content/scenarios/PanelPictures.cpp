/*
 * Paints the panel images with vector shapes on small canvases and turns them into sprites. Each
 * public function keeps its sprite in a function-local static, so the painting happens on the
 * first call and later calls return the same shared object; altering a returned sprite alters it
 * for its other users. In picture coordinates y grows downwards.
 */
#include "content/scenarios/PanelPictures.h"

#include <algorithm>
#include <cmath>

#include "content/gui/PictureCanvas.h"
#include "engine/render/Texture.h"

namespace content::panelpictures {

namespace {

using eng::Color;
using eng::Vec2;

// Takes the canvas by rvalue because its image is moved out into the texture; the canvas must not
// be painted on afterwards.
std::shared_ptr<eng::ui::Sprite> sprite(PictureCanvas&& canvas) {
    auto texture = eng::Texture::fromImage(canvas.take(), {eng::TextureFilter::Linear, eng::TextureWrap::Clamp, false});
    return eng::ui::Sprite::whole(std::move(texture));
}

}  // namespace

std::shared_ptr<eng::ui::Sprite> card() {
    static const std::shared_ptr<eng::ui::Sprite> s = [] {
        PictureCanvas c(64);
        c.fill(PictureCanvas::roundRect({1, 1}, {63, 63}, 16), Color::white());
        auto out = sprite(std::move(c));
        // The corners reach 17 pixels in (1 of inset plus a radius of 16), so a border of 18 keeps
        // them whole and only the straight middle stretches. White paint lets the image colour
        // tint the card.
        out->border = {18, 18, 18, 18};
        return out;
    }();
    return s;
}

std::shared_ptr<eng::ui::Sprite> radarDial() {
    static const std::shared_ptr<eng::ui::Sprite> s = [] {
        PictureCanvas c(128);
        const Vec2 m{64, 64};
        c.fill(PictureCanvas::circle(m, 62), PictureCanvas::vertical(2, 126, {0.13f, 0.2f, 0.33f, 1}, {0.04f, 0.07f, 0.14f, 1}));
        c.stroke(PictureCanvas::circle(m, 60), 3.f, {0.55f, 0.75f, 1.f, 0.9f});
        c.stroke(PictureCanvas::circle(m, 38), 1.5f, {0.55f, 0.75f, 1.f, 0.35f});
        for (int k = 0; k < 8; ++k) {
            const float a = float(k) * 0.785398f;
            // Minus the cosine because y points down: k = 0 gives (0, -1), straight up, and k = 2
            // points right. Even ticks run from 46 to 56, odd ones only from 51.
            const Vec2 dir{std::sin(a), -std::cos(a)};
            const float inner = (k % 2 == 0) ? 46.f : 51.f;
            c.fill(PictureCanvas::segment(m + dir * inner, m + dir * 56.f, k % 2 == 0 ? 3.f : 2.f), {0.75f, 0.86f, 1.f, 0.8f});
        }
        return sprite(std::move(c));
    }();
    return s;
}

std::shared_ptr<eng::ui::Sprite> radarNeedle() {
    static const std::shared_ptr<eng::ui::Sprite> s = [] {
        PictureCanvas c(32, 128);
        // The tip is at the top, and the hub drawn below sits at (16, 64), the exact centre of the
        // picture, so turning the image about its middle keeps the hub still.
        c.fill(PictureCanvas::triangle({16, 6}, {29, 40}, {3, 40}), {1.f, 0.55f, 0.12f, 1});
        c.fill(PictureCanvas::segment({16, 36}, {16, 64}, 6.f), {1.f, 0.55f, 0.12f, 1});
        c.fill(PictureCanvas::segment({16, 64}, {16, 92}, 5.f), {0.8f, 0.86f, 0.95f, 0.8f});
        c.fill(PictureCanvas::circle({16, 64}, 6.f), Color::white());
        return sprite(std::move(c));
    }();
    return s;
}

std::shared_ptr<eng::ui::Sprite> speedGauge() {
    static const std::shared_ptr<eng::ui::Sprite> s = [] {
        PictureCanvas c(256, 24);
        const auto paint = [](Vec2 p) {
            const float t = std::clamp(p.x / 256.f, 0.f, 1.f);
            const Color green{0.2f, 0.85f, 0.35f, 1}, yellow{1.f, 0.85f, 0.2f, 1}, red{1.f, 0.25f, 0.2f, 1};
            // Each branch rescales its part of the bar to 0..1, so the two meet in pure yellow at
            // t = 0.6. At t = 0.3 the colour is halfway from green to yellow, at 0.8 halfway from
            // yellow to red.
            return t < 0.6f ? eng::lerpColor(green, yellow, t / 0.6f) : eng::lerpColor(yellow, red, (t - 0.6f) / 0.4f);
        };
        c.fill(PictureCanvas::roundRect({1, 1}, {255, 23}, 11), paint);
        return sprite(std::move(c));
    }();
    return s;
}

std::shared_ptr<eng::ui::Sprite> gaugeMarker() {
    static const std::shared_ptr<eng::ui::Sprite> s = [] {
        PictureCanvas c(32);
        c.fill(PictureCanvas::triangle({3, 4}, {29, 4}, {16, 28}), Color::white());
        c.stroke(PictureCanvas::triangle({3, 4}, {29, 4}, {16, 28}), 2.f, {0.05f, 0.08f, 0.15f, 1});
        return sprite(std::move(c));
    }();
    return s;
}

}  // namespace content::panelpictures
