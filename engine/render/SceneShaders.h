#pragma once
// GLSL sources of the scene passes: lit and unlit meshes, the sky ramp and
// camera-facing particles.

namespace eng::shaders {

extern const char* const kMeshVertex;
extern const char* const kMeshFragment;
extern const char* const kSkyVertex;
extern const char* const kSkyFragment;
extern const char* const kParticleVertex;
extern const char* const kParticleFragment;

}  // namespace eng::shaders
