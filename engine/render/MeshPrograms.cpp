/*
 * Keeps a table of shader variants and moves each slot from untried to either built or failed.
 * Drawing code gets a fog code, asks for the variant to be made current, then reads the uniform
 * locations from the same slot, so all three arguments must match between those calls.
 */
#include "engine/render/MeshPrograms.h"

#include "engine/core/Log.h"
#include "engine/render/SceneShaders.h"

namespace eng {

int MeshPrograms::fogModeOf(const FogParams& fog) {
    if (!fog.enabled) return 0;
    switch (fog.mode) {
        case FogMode::Linear: return 1;
        case FogMode::Exponential: return 2;
        case FogMode::ExponentialSquared: return 3;
    }
    // Reached only by a mode value outside the enumerators, which then counts as no fog.
    return 0;
}

bool MeshPrograms::prepare(bool textured, int fogMode, std::string& error, bool fogPerVertex) {
    // The fog code must be 0 to 3, as it is added straight into the slot index: textured,
    // per-vertex fog and code 2 give 3 * 4 + 2 = 14.
    Variant& v = slot(textured, fogMode, fogPerVertex);
    if (v.built) return true;
    if (v.failed) {
        error = "the mesh shader does not build";
        return false;
    }
    const std::string header = shaders::meshVariantHeader(textured, fogMode, fogPerVertex);
    const std::string vertex = header + shaders::kMeshVertex, fragment = header + shaders::kMeshFragment;
    if (!v.program.build("mesh", vertex.c_str(), fragment.c_str(), error)) {
        // Remembered so that later calls do not compile the same source again.
        v.failed = true;
        return false;
    }
    const ShaderProgram& p = v.program;
    // Filled by position, so this order must follow the member order of MeshUniforms.
    v.uniforms = {p.uniform("uViewProjection"), p.uniform("uToLight"),       p.uniform("uLightColor"),
                  p.uniform("uAmbient"),        p.uniform("uCameraPosition"), p.uniform("uFog"),
                  p.uniform("uFogColor"),       p.uniform("uTexture")};
    v.built = true;
    return true;
}

const ShaderProgram* MeshPrograms::use(bool textured, int fogMode, bool fogPerVertex) {
    std::string error;
    // Read before prepare, which may set the flag itself; that is how a first failure is told from
    // a repeated one.
    const bool failedBefore = slot(textured, fogMode, fogPerVertex).failed;
    if (!prepare(textured, fogMode, error, fogPerVertex)) {
        if (!failedBefore) log::error(error);
        return nullptr;
    }
    const ShaderProgram& p = slot(textured, fogMode, fogPerVertex).program;
    p.use();
    return &p;
}

}  // namespace eng
