#pragma once
// A collision strip under every lane, following its height (bridges, the
// tunnel): ground for traffic in headless runs that build no city scene
// (soaks, benchmarks). The scene builder gives the real roads instead.
#include <memory>

#include "engine/physics/CollisionMesh.h"
#include "packages/traffic/LaneGraph.h"

namespace content {

std::shared_ptr<eng::CollisionMesh> laneSurfaceMesh(const traffic::LaneGraph& graph, float halfWidth = 2.75f);

}  // namespace content
