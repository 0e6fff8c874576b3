#pragma once
// Builds the city's on-screen driving controls: the canvas "GuiControl" with
// its control layout, the throttle pad, the steering pad and wheel, the
// camera pad, the lights button, the map button's touch area and the two
// edge panels the layout measures against. Sizes follow the screen and the
// virtual-screen factors, so call it after start-up has set them.
namespace eng {
class GameObject;
}

namespace content {

eng::GameObject* buildDrivingControls();

}  // namespace content
