#pragma once
// The escorted car: a dark saloon with a blue roof light, on the vehicle
// package (engine, gears, tyres), driven by AICarController through its
// SimpleCarPhysic, with brake lights and crash smoke.
namespace eng {
class GameObject;
}
class AICarController;

namespace content {

// Builds it in the current creation batch at the origin; the caller places it.
eng::GameObject* buildEscortCar(eng::GameObject* parent);

}  // namespace content
