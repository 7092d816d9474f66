#pragma once
// GPU meshes for the procedural shapes, built on first use. Shapes that only
// differ by size share one mesh and are stretched by a scale that the caller
// folds into the object's matrix, so a whole track of boxes of different
// sizes draws as one instanced batch.
#include <cstdint>
#include <map>
#include <tuple>

#include "engine/graphics/Primitive.h"
#include "engine/graphics/PrimitiveMesh.h"
#include "engine/render/GlApi.h"

namespace eng {

struct GpuMesh {
    GLuint vertexArray = 0;
    GLuint vertexBuffer = 0;
    GLuint indexBuffer = 0;
    GLsizei indexCount = 0;
    std::uint32_t id = 0;        // distinct per mesh, for batching
    std::uint64_t lastUsed = 0;  // frame number
};

class MeshCache {
public:
    MeshCache() = default;
    ~MeshCache();
    MeshCache(const MeshCache&) = delete;
    MeshCache& operator=(const MeshCache&) = delete;

    // The mesh for a shape and the scale that brings the shared mesh to the shape's size.
    // Each vertex array has the per-instance buffer `instances` attached (see SceneRenderer).
    const GpuMesh& get(const PrimitiveShape& shape, MeshDetail detail, Vec3& scale, GLuint instances,
                       std::uint64_t frame);

    // Frees meshes not used for `frames` frames (shapes whose proportions were animated away).
    void evictUnused(std::uint64_t frame, std::uint64_t frames);
    std::size_t size() const { return meshes_.size(); }

private:
    using Key = std::tuple<int, int, int, int>;  // kind, detail and two quantised proportions
    std::map<Key, GpuMesh> meshes_;
    std::uint32_t nextId_ = 1;
};

// Sets up the per-instance attributes of the bound vertex array from the
// bound array buffer, starting `firstInstance` entries in.
void bindInstanceAttributes(std::size_t firstInstance);

// The per-instance data of a lit mesh draw, as laid out in the instance buffer.
struct InstanceData {
    float model[16];
    float color[4];
    float uvTransform[4];
    float lit;
};

}  // namespace eng
