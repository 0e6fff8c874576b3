#pragma once
// GLSL 3.30 sources of the renderer's programs.

namespace eng::shaders {

extern const char* const kMeshVertex;
extern const char* const kMeshFragment;
extern const char* const kSkyVertex;
extern const char* const kSkyFragment;
extern const char* const kQuadVertex;
extern const char* const kQuadFragment;
extern const char* const kOverlayVertex;
extern const char* const kOverlayFragment;

}  // namespace eng::shaders
