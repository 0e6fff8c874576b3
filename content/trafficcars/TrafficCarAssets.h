#pragma once
// The civilian traffic cars as named assets ("trafficcar/Saloon", ...), their
// sounds, and the splash "WatterSplash" a car makes when it ends in water.
#include <string>
#include <vector>

namespace eng {
class GameObject;
}

namespace content {

void registerTrafficCarAssets();
// Every traffic car prefab path, for TrafficManager::carAssets.
std::vector<std::string> trafficCarAssetPaths();
// Builds one car of a model in the current creation batch; each build takes
// the model's next paint. Null (logged) for an unknown model.
eng::GameObject* buildTrafficCar(const std::string& modelName);

}  // namespace content
