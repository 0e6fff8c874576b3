#pragma once
// Low-poly geometry of the civilian cars, built from boxes and cylinders
// whose colours ride on the vertices, so a whole body is one draw. Meshes are
// built once per model and paint and shared by every car that uses them.
#include <memory>

#include "content/trafficcars/TrafficCarModel.h"
#include "engine/render/Mesh.h"

namespace content::trafficmesh {

// Hull, cabin, glass, lights, bumpers and the shape's own details (no wheels).
std::shared_ptr<eng::Mesh> detailedBody(const TrafficCarModel& model, int paint);
// Tyre with its hub; axle along x, centred on the origin.
std::shared_ptr<eng::Mesh> wheel(const TrafficCarModel& model);
// The far model: two boxes for body and cabin and four blocks for the wheels.
std::shared_ptr<eng::Mesh> imposter(const TrafficCarModel& model, int paint);

}  // namespace content::trafficmesh
