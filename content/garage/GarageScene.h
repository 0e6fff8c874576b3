#pragma once
// The scene "Garage": the stage with the ten cars, the garage camera and its
// panels (car, tyres, smoke colour, paint workshop), the hidden paint canvas.
namespace content {

// Builds the scene's objects in the current creation batch, after the
// scene's start-up object.
void buildGarageScene();
// The named assets only the garage uses (the painter's stamps); safe to call again.
void registerGarageAssets();

}  // namespace content
