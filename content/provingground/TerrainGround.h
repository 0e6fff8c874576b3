#pragma once
// The proving ground's terrain: ground colliders around the pond pit, the
// splat map of its three surface layers (packed road surface, grass, dirt)
// and the ground picture painted from the same map.
namespace eng {
class GameObject;
}

namespace content::proving {

// Surface layer at a point (the same rule the splat map is filled with).
int surfaceAt(float x, float z);
// Distance from the road loop's centre line.
float roadDistance(float x, float z);
eng::GameObject* buildTerrain();

}  // namespace content::proving
