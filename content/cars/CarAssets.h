#pragma once
// The player's cars as named assets: "car/Car1" … "car/Car10" for the city,
// "carModel/Car1" … "carModel/Car10" for the garage, the tyre models
// "tire/Tire<n>", the reflections "renderer/cuberenderer<n>", and the shared
// car sounds and effects they use.
#include <string>
#include <vector>

#include "game/core/Texts.h"

namespace eng {
class GameObject;
}

namespace content {

struct CarDesign;

void registerCarAssets();
// Builds the police car (car 1) in the current creation batch and returns its root.
eng::GameObject* buildPoliceCar();
eng::GameObject* buildPlayerCar(const CarDesign& design);
eng::GameObject* buildDisplayCar(const CarDesign& design);

// The reflection choices: asset number and the name the workshop shows.
struct ReflectionChoice {
    int effect;
    TextId name;
};
const std::vector<ReflectionChoice>& reflectionChoices();

}  // namespace content
