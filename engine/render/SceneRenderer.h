#pragma once
// Draws a RenderFrame into the current framebuffer: opaque meshes near to far
// in bands of distance, batched by mesh and texture inside a band into
// instanced draws, the sky (or the background colour)
// wherever they left the far plane, transparent meshes far to near with
// blending, then the particles as camera-facing squares. Round shapes far
// away use a mesh with fewer segments.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/graphics/RenderFrame.h"
#include "engine/render/MeshCache.h"
#include "engine/render/MeshPrograms.h"
#include "engine/render/ShaderProgram.h"
#include "engine/render/TextureCache.h"

namespace eng {

struct RenderStats {
    int drawCalls = 0;    // instanced draws issued for meshes, sky and particles
    int meshesDrawn = 0;  // mesh instances
    int triangles = 0;    // of the mesh instances, before culling
    int particlesDrawn = 0;
};

class SceneRenderer {
public:
    SceneRenderer() = default;
    ~SceneRenderer();
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;

    // Builds shaders and buffers; needs a current context with the GL table loaded.
    bool init(std::string& error);
    // Clears and draws the frame into a viewport of the given size (pixels).
    void draw(const RenderFrame& frame, int viewportWidth, int viewportHeight);
    const RenderStats& stats() const { return stats_; }
    // The share of the frame's particles drawn, 0..1 (= 1): below 1 every
    // particle past the share of those before it is left out, evenly through
    // the list, so a fountain keeps its shape with fewer spots.
    void setParticleFraction(float fraction);
    float particleFraction() const { return particleFraction_; }
    // Which particles of a list of `count` the share keeps, in list order.
    static std::vector<std::size_t> keptParticles(std::size_t count, float fraction);

private:
    struct Batch {
        const GpuMesh* mesh;
        GLuint texture;
        bool textured;      // false: the draws have no texture, only colour
        bool fogPerVertex;  // small against their distance: fog worked out at the vertices
        std::size_t first, count;  // instances
    };
    void drawSky(const RenderFrame& frame);
    void drawMeshes(const RenderFrame& frame);
    void collectBatches(const CameraView& cam, const std::vector<DrawItem>& items, bool sortForBatching, bool fogged);
    void drawParticles(const RenderFrame& frame);

    MeshPrograms meshPrograms_;
    ShaderProgram skyProgram_, particleProgram_;
    MeshCache meshes_;
    TextureCache textures_;
    GLuint instanceBuffer_ = 0;
    GLuint skyVertexArray_ = 0, skyVertices_ = 0, skyIndices_ = 0;
    GLsizei skyIndexCount_ = 0;
    std::vector<float> skyData_;  // x, y, r, g, b per grid vertex
    GLuint particleVertexArray_ = 0, particleCorners_ = 0, particleBuffer_ = 0;
    TexturePtr softSpot_;
    std::vector<InstanceData> instances_;
    std::vector<Batch> batches_;
    std::vector<std::size_t> order_;
    std::uint64_t frame_ = 0;
    RenderStats stats_;
    float particleFraction_ = 1;
};

}  // namespace eng
