/*
 * Converts a square given in screen pixels into the canvas units of the tile's parent, then shows
 * or hides the tile.
 */
#include "game/missions/dialogs/CrossPromotionTile.h"

#include "engine/ui/retained/Canvas.h"
#include "engine/ui/retained/Image.h"
#include "engine/ui/retained/RectTransform.h"

namespace crosspromo {

eng::ui::Image* Show(eng::GameObject* tile, float sizePixels, eng::Vec2 cornerPixels) {
    if (!tile) return nullptr;
    if (auto* rt = tile->GetComponent<eng::ui::RectTransform>()) {
        const eng::ui::Canvas* canvas = rt->rootCanvas();
        const float scale = canvas ? canvas->effectiveScaleFactor() : 1.f;
        const eng::ui::RectTransform* parent = rt->parentRect();
        const eng::Vec2 parentCorner = parent ? parent->canvasRect().position() : eng::Vec2{0, 0};
        // Anchors and pivot at the lower left make anchoredPosition the offset between the two
        // lower-left corners. With scale 2, 250 pixels become 125 units; corner (20, 40) under a
        // parent at (4, 5) gives (6, 15).
        rt->setAnchors({0, 0}, {0, 0});
        rt->pivot = {0, 0};
        rt->sizeDelta = {sizePixels / scale, sizePixels / scale};
        rt->anchoredPosition = cornerPixels / scale - parentCorner;
    }
    tile->SetActive(true);
    return tile->GetComponent<eng::ui::Image>();
}

void Hide(eng::GameObject* tile) {
    if (tile) tile->SetActive(false);
}

}  // namespace crosspromo
