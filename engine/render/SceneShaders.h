#pragma once
// GLSL sources of the scene passes: lit and unlit meshes, the sky ramp and
// camera-facing particles.
#include <string>

namespace eng::shaders {

// The mesh shaders' bodies; each variant is meshVariantHeader() + body.
extern const char* const kMeshVertex;
extern const char* const kMeshFragment;
// The version line, the defines and the fog curve of one mesh variant
// (fogMode: 0 off, 1 linear, 2 exponential, 3 exponential squared;
// fogPerVertex: the fog worked out at the vertices, for small objects).
std::string meshVariantHeader(bool textured, int fogMode, bool fogPerVertex);

extern const char* const kSkyVertex;
extern const char* const kSkyFragment;
extern const char* const kParticleVertex;
extern const char* const kParticleFragment;

}  // namespace eng::shaders
