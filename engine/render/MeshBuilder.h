#pragma once
// Procedural meshes for props and effects. Sizes are full sizes in metres,
// centred on the origin unless noted; texture coordinates span 0..1 per face,
// with v = 0 at the top of the picture (image rows run top to bottom), so a
// picture on a quad or a box side stands upright.
#include <memory>

#include "engine/render/Mesh.h"

namespace eng::MeshBuilder {

std::shared_ptr<Mesh> box(const Vec3& size = vec::one);                      // flat shaded, 24 vertices
std::shared_ptr<Mesh> cylinder(float radius, float height, int segments = 24, bool caps = true);  // axis y
std::shared_ptr<Mesh> sphere(float radius, int segments = 24, int rings = 16);
// Ground plane in x/z facing up; uvRepeat tiles the texture across it.
std::shared_ptr<Mesh> plane(float sizeX, float sizeZ, int divisions = 1, float uvRepeat = 1.f);
// Ring around the y axis: `radius` to the tube's centre, `tube` the tube's radius.
std::shared_ptr<Mesh> torus(float radius, float tube, int segments = 32, int sides = 12);
// Unit-sized quad in x/y facing -z (towards a camera looking along +z).
std::shared_ptr<Mesh> quad(float width = 1.f, float height = 1.f);

// Flips any triangle whose winding disagrees with its vertex normals.
void orientToNormals(Mesh& mesh);

}  // namespace eng::MeshBuilder
