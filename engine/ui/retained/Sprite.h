#pragma once
// A picture for UI images: a texture and the part of it to show.
#include <memory>

#include "engine/render/Texture.h"
#include "engine/ui/Rect.h"

namespace eng::ui {

struct Sprite {
    std::shared_ptr<const Texture> texture;
    Rect rect;                // texture pixels, origin at the picture's top-left
    Vec2 pivot{0.5f, 0.5f};   // normalised, kept for game code that reads it
    RectOffset border;        // pixels kept unstretched by sliced images

    static std::shared_ptr<Sprite> Create(std::shared_ptr<const Texture> texture, const Rect& rect,
                                          Vec2 pivot = {0.5f, 0.5f}) {
        auto s = std::make_shared<Sprite>();
        s->texture = std::move(texture);
        s->rect = rect;
        s->pivot = pivot;
        return s;
    }
    static std::shared_ptr<Sprite> whole(std::shared_ptr<const Texture> texture, Vec2 pivot = {0.5f, 0.5f}) {
        Rect r = texture ? Rect{0, 0, float(texture->width()), float(texture->height())} : Rect{};
        return Create(std::move(texture), r, pivot);
    }
    // The shown part in normalised texture coordinates, v down.
    Rect uv() const {
        if (!texture || texture->width() <= 0 || texture->height() <= 0) return {0, 0, 1, 1};
        const float w = float(texture->width()), h = float(texture->height());
        return {rect.x / w, rect.y / h, rect.width / w, rect.height / h};
    }
};

}  // namespace eng::ui
