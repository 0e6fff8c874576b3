#pragma once
// The escort mission panel at the top of the screen: the objective, the gap
// gauge with its marker, and the gap readout. Builds it under `parent` and
// points the escort script's fields at it.
class FollowCar;
namespace eng {
class GameObject;
}

namespace content {

eng::GameObject* buildEscortPanel(eng::GameObject* parent, FollowCar& escort);

}  // namespace content
