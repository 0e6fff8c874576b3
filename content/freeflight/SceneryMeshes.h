#pragma once
// Models of the repeated scenery. Trees and lamp posts are drawn as instance
// groups of these meshes per tile (never edit them once the city is built); signals and props (which change or move) are objects sharing
// one mesh per kind, drawn as one instanced call per kind in view.
#include <array>
#include <memory>

#include "content/city/Scenery.h"
#include "engine/render/Mesh.h"

namespace content {

struct SceneryMeshes {
    std::array<std::array<std::shared_ptr<eng::Mesh>, 3>, 3> trees;  // [kind][colour variant], 1 m tall, crown radius 1
    std::shared_ptr<eng::Mesh> streetLight, lampGlass;  // 8 m tall, arm along +z; the glass glows
    std::shared_ptr<eng::Mesh> signalPost;   // 4.2 m, head facing +z
    std::shared_ptr<eng::Mesh> signalLens;   // one lens, 0.3 m, facing +z
    std::array<std::shared_ptr<eng::Mesh>, 6> props;  // per PropKind, unit size (1 m cube around the origin)
};

SceneryMeshes makeSceneryMeshes();

}  // namespace content
