#pragma once
namespace eng {
class Runtime;
}

namespace content {

// Registers "ProvingGround": terrain with three surface layers, a road loop,
// a ramp, walls, a pond with a tunnel, a shallow ford, the boundary and the
// player's car at the start of the east straight.
void registerProvingGround(eng::Runtime& runtime, int buildIndex);
// Builds the scene's objects into the scene being built (tests call it inside a scene build).
void buildProvingGround();

}  // namespace content
