#include "content/pursuit/MissionCard.h"

#include "content/gui/PictureCanvas.h"

namespace content {

eng::Image missionCardPicture(int width, int height) {
    using P = PictureCanvas;
    using eng::Color;
    using eng::Vec2;
    PictureCanvas c(width, height);
    const Vec2 min{3, 3}, max{float(width) - 3, float(height) - 5};
    const float r = 16;
    c.fill(P::roundRect(min + Vec2(0, 3), max + Vec2(0, 3), r), Color(0, 0, 0, 0.3f));
    c.fill(P::roundRect(min, max, r), P::vertical(min.y, max.y, Color(0.13f, 0.17f, 0.26f, 0.82f), Color(0.04f, 0.05f, 0.09f, 0.88f)));
    // A soft highlight over the upper part.
    const float mid = (min.y + max.y) * 0.45f;
    c.fill(P::roundRect(min + Vec2(3), Vec2(max.x - 3, mid), r - 3),
           P::vertical(min.y, mid, Color(1, 1, 1, 0.12f), Color(1, 1, 1, 0.f)));
    c.stroke(P::roundRect(min, max, r), 2, Color(1, 1, 1, 0.55f));
    return c.take();
}

}  // namespace content
