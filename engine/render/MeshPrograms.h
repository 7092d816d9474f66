#pragma once
// The mesh shader's variants, one per feature set (textured or not, the fog
// mode, and the fog per vertex or per pixel), each compiled the first time a frame needs it, with the
// locations of its uniforms looked up once.
#include <array>
#include <string>

#include "engine/graphics/RenderFrame.h"
#include "engine/render/ShaderProgram.h"

namespace eng {

struct MeshUniforms {
    GLint viewProjection = -1, toLight = -1, lightColor = -1, ambient = -1, cameraPosition = -1;
    GLint fog = -1, fogColor = -1, texture = -1;
};

class MeshPrograms {
public:
    static constexpr int kFogModes = 4;  // off, linear, exponential, exponential squared

    // The fog mode code of a frame's fog, as the variants number them.
    static int fogModeOf(const FogParams& fog);

    // Builds one variant now, so a shader that does not compile is caught at start-up.
    bool prepare(bool textured, int fogMode, std::string& error, bool fogPerVertex = false);
    // The variant in use, built on first use (none when it does not compile:
    // the error is logged once and its draws are skipped).
    const ShaderProgram* use(bool textured, int fogMode, bool fogPerVertex = false);
    const MeshUniforms& uniforms(bool textured, int fogMode, bool fogPerVertex = false) const {
        return slot(textured, fogMode, fogPerVertex).uniforms;
    }

private:
    struct Variant {
        ShaderProgram program;
        MeshUniforms uniforms;
        bool built = false, failed = false;
    };
    static std::size_t index(bool textured, int fogMode, bool fogPerVertex) {
        return static_cast<std::size_t>(((fogPerVertex ? 2 : 0) + (textured ? 1 : 0)) * kFogModes + fogMode);
    }
    Variant& slot(bool textured, int fogMode, bool perVertex) { return variants_[index(textured, fogMode, perVertex)]; }
    const Variant& slot(bool textured, int fogMode, bool perVertex) const {
        return variants_[index(textured, fogMode, perVertex)];
    }
    std::array<Variant, 4 * kFogModes> variants_;
};

}  // namespace eng
