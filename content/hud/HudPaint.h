#pragma once
// Shared brushes of the HUD pictures: the dark glass of the driving controls,
// metal fills, and the shapes the badges and icons are made of.
#include <vector>

#include "content/gui/PictureCanvas.h"

namespace content::hud {

using Distance = PictureCanvas::Distance;
using Paint = PictureCanvas::Paint;

inline const eng::Color kGlassTop{0.16f, 0.19f, 0.25f, 0.66f};
inline const eng::Color kGlassBottom{0.05f, 0.06f, 0.09f, 0.76f};
inline const eng::Color kOutline{1, 1, 1, 0.78f};
inline const eng::Color kShadow{0, 0, 0, 0.35f};
inline const eng::Color kGoldLight{1.f, 0.9f, 0.45f, 1};
inline const eng::Color kGoldDark{0.78f, 0.5f, 0.08f, 1};
inline const eng::Color kSilverLight{0.97f, 0.98f, 1.f, 1};
inline const eng::Color kSilverDark{0.6f, 0.64f, 0.7f, 1};

// A glass panel like the controls': drop shadow, gradient body, a gloss over
// its upper half and an outline.
void glassPanel(PictureCanvas& c, eng::Vec2 min, eng::Vec2 max, float radius, const eng::Color& outline = kOutline);

// Polished metal between a light and a dark tone, lit from the top-left.
Paint metal(eng::Vec2 min, eng::Vec2 max, const eng::Color& light, const eng::Color& dark);
inline Paint gold(eng::Vec2 min, eng::Vec2 max) { return metal(min, max, kGoldLight, kGoldDark); }
inline Paint silver(eng::Vec2 min, eng::Vec2 max) { return metal(min, max, kSilverLight, kSilverDark); }

// A five-pointed star pointing up; `inner` is the notch radius over the tip radius.
Distance star(eng::Vec2 centre, float radius, float inner = 0.45f);
// An upward chevron ("^") of arms `half` wide and `rise` tall, drawn `thickness` thick.
Distance chevron(eng::Vec2 apex, float half, float rise, float thickness);
Distance intersect(Distance a, Distance b);
// Exact distance to a closed polygon (either winding).
Distance polygon(std::vector<eng::Vec2> corners);
// The shape grown by `by` pixels (rounded corners when the shape was shrunk first).
Distance grow(Distance shape, float by);

}  // namespace content::hud
