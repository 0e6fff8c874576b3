#pragma once
// The dialogs' pictures, drawn in code. Cards and buttons are nine-sliced:
// one texture pixel is one canvas unit at their borders. Pictures meant to be
// tinted by their image's colour are drawn in white.
#include "engine/core/Image.h"

namespace content::DialogPictures {

enum class ControlKind { Buttons, Wheel, Gyro };
enum class Icon { Siren, Fuel, Warning, Pause, Trophy };

eng::Image card();             // dark glass card with a light rim (border 22)
eng::Image band();             // white, rounded top corners only: a card's header (border 22)
eng::Image pill();             // white button body with a gloss (border 22)
eng::Image outlinePill();      // white outline of a button (border 22)
eng::Image glow(int size = 128);        // white, soft radial falloff
eng::Image ring(int size = 128);        // white ring, the rank marker
eng::Image pointer(int size = 64);      // white downward triangle
eng::Image coin(int size = 96);         // gold coin
eng::Image star(int size = 96);         // white five-pointed star
eng::Image knob(int size = 64);         // white slider handle with a shadow
eng::Image check(int size = 64);        // white check mark
eng::Image bar(int width = 512, int height = 32);  // white rounded bar, filled as progress
eng::Image icon(Icon which, int size = 128);       // white line icons for the headers
eng::Image controlTile(ControlKind kind, bool selected, int size = 160);

}  // namespace content::DialogPictures
