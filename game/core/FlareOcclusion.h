#pragma once
// Lamps' flares (the light bars, street lamps) hide behind what stands
// between the camera and them: a building, a tree, another car. The lamp's
// own car never hides it.
namespace flares {

void installOcclusion();

}  // namespace flares
