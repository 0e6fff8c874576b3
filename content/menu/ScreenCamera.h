#pragma once
// The camera of a scene made only of interface: it clears the screen and
// draws no objects.
namespace content {
void buildScreenCamera();
}
