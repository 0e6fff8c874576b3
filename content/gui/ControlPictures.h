#pragma once
// The pictures of the driving controls, drawn in code: glassy dark panels
// with light outlines and icons, readable over a bright city and a dark one.
#include "engine/core/Image.h"

namespace content::ControlPictures {

eng::Image lightsButton(bool lit, int size = 192);  // "img/break1" lit, "img/break0" dark
eng::Image throttlePad(int width = 160, int height = 288);
eng::Image steeringPad(int width = 320, int height = 160);
eng::Image steeringWheel(int size = 384);
eng::Image pauseButton(bool pressed, int size = 128);
eng::Image garageButton(bool pressed, int size = 128);

}  // namespace content::ControlPictures
