#pragma once
// The player's cars as named assets ("car/Car1", ...) and the shared car
// sounds and effects they use.
namespace eng {
class GameObject;
}

namespace content {

void registerCarAssets();
// Builds the police car in the current creation batch and returns its root.
eng::GameObject* buildPoliceCar();

}  // namespace content
