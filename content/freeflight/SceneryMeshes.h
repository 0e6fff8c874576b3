#pragma once
// Shared models of the repeated scenery: every tree, lamp post, signal and
// prop of a kind uses one mesh, so the renderer draws each kind in view as
// one instanced call, and culls each copy on its own.
#include <array>
#include <memory>

#include "content/city/Scenery.h"
#include "engine/render/Mesh.h"

namespace content {

struct SceneryMeshes {
    std::array<std::array<std::shared_ptr<eng::Mesh>, 3>, 3> trees;  // [kind][colour variant], 1 m tall, crown radius 1
    std::shared_ptr<eng::Mesh> streetLight;  // 8 m tall, arm along +z; sub-mesh 1 is the lamp glass
    std::shared_ptr<eng::Mesh> signalPost;   // 4.2 m, head facing +z
    std::shared_ptr<eng::Mesh> signalLens;   // one lens, 0.3 m, facing +z
    std::array<std::shared_ptr<eng::Mesh>, 6> props;  // per PropKind, unit size (1 m cube around the origin)
};

SceneryMeshes makeSceneryMeshes();

}  // namespace content
