/*
 * Splits a requested shape into a shared unit-sized shape and a scale, then looks the unit shape
 * up in a map. A hit only stamps the frame number; a miss builds the geometry on the CPU, uploads
 * it and records its layout, with the per-instance buffer, in a vertex array. Eviction compares
 * against those stamps, so lookups and eviction must count frames on the same counter. Creating
 * and freeing meshes needs a current GL context.
 */
#include "engine/render/MeshCache.h"

#include <cmath>
#include <cstddef>


namespace eng {

namespace {

int quantise(float v) { return static_cast<int>(std::lround(v * 1000.0f)); }

// The shared shape for `shape`, and the scale from it to the real size.
PrimitiveShape canonical(const PrimitiveShape& requested, Vec3& scale) {
    const PrimitiveShape s = requested.sanitized();
    PrimitiveShape c;
    c.kind = s.kind;
    switch (s.kind) {
        case PrimitiveKind::Box:
        case PrimitiveKind::Plane:
            c.size = {1, 1, 1};
            // A plane's thickness plays no part, so its y scale stays 1 whatever size.y holds.
            scale = s.kind == PrimitiveKind::Plane ? Vec3(s.size.x, 1, s.size.z) : s.size;
            break;
        case PrimitiveKind::Sphere:
            c.radius = 0.5f;
            scale = Vec3(s.radius * 2);
            break;
        case PrimitiveKind::Cylinder:
        case PrimitiveKind::Cone:
            c.radius = 0.5f;
            c.height = 1;
            scale = {s.radius * 2, s.height, s.radius * 2};
            break;
        case PrimitiveKind::Capsule:
            // Round ends stay round: only a uniform scale, the proportion picks the mesh.
            c.radius = 0.5f;
            // Radius 0.25 and height 1 give proportion 2 and scale 0.5. Rounding before the mesh
            // is built keeps its geometry independent of which of several near-equal shapes was
            // asked for first.
            c.height = static_cast<float>(quantise(s.height / (s.radius * 2))) / 1000.0f;
            scale = Vec3(s.radius * 2);
            break;
        case PrimitiveKind::Torus:
            c.radius = 1;
            // Radius 2 with tube radius 0.5 becomes a unit ring with tube 0.25, scaled by 2.
            c.tubeRadius = static_cast<float>(quantise(s.tubeRadius / s.radius)) / 1000.0f;
            scale = Vec3(s.radius);
            break;
    }
    return c;
}

}  // namespace

// Each pointer captures the array buffer bound at the time of the call, so both the vertex array
// and the instance buffer must be bound beforehand. `firstInstance` shifts every offset by whole
// entries. A divisor of 1 advances an attribute once per instance instead of once per vertex.
void bindInstanceAttributes(std::size_t firstInstance) {
    const GlApi& gl = glApi();
    const auto stride = static_cast<GLsizei>(sizeof(InstanceData));
    const std::size_t base = firstInstance * sizeof(InstanceData);
    auto at = [&](std::size_t offset) { return reinterpret_cast<const void*>(base + offset); };
    for (GLuint col = 0; col < 4; ++col) {
        gl.EnableVertexAttribArray(3 + col);
        // A matrix attribute fills four locations, here 3 to 6, one for each group of four floats:
        // column 2 starts 32 bytes into `model`.
        gl.VertexAttribPointer(3 + col, 4, GL_FLOAT, GL_FALSE, stride, at(offsetof(InstanceData, model) + col * 16));
        gl.VertexAttribDivisor(3 + col, 1);
    }
    gl.EnableVertexAttribArray(10);
    gl.VertexAttribPointer(10, 4, GL_FLOAT, GL_FALSE, stride, at(offsetof(InstanceData, color)));
    gl.VertexAttribDivisor(10, 1);
    gl.EnableVertexAttribArray(11);
    gl.VertexAttribPointer(11, 4, GL_FLOAT, GL_FALSE, stride, at(offsetof(InstanceData, uvTransform)));
    gl.VertexAttribDivisor(11, 1);
    gl.EnableVertexAttribArray(12);
    gl.VertexAttribPointer(12, 1, GL_FLOAT, GL_FALSE, stride, at(offsetof(InstanceData, lit)));
    gl.VertexAttribDivisor(12, 1);
}

MeshCache::~MeshCache() {
    const GlApi& gl = glApi();
    // The entry points are null if the GL functions were not loaded, and then there is nothing to
    // free.
    if (!gl.DeleteBuffers) return;
    for (auto& [_, m] : meshes_) {
        gl.DeleteVertexArrays(1, &m.vertexArray);
        gl.DeleteBuffers(1, &m.vertexBuffer);
        gl.DeleteBuffers(1, &m.indexBuffer);
    }
}

// Writes `scale` on hits as well as misses. `instances` is read only when a mesh is created; a hit
// keeps the buffer attached then. The returned reference survives later insertions, as map nodes
// do not move, but ends when evictUnused erases the entry.
const GpuMesh& MeshCache::get(const PrimitiveShape& shape, MeshDetail detail, Vec3& scale, GLuint instances,
                              std::uint64_t frame) {
    const PrimitiveShape c = canonical(shape, scale);
    // Boxes and planes have no segments: one mesh serves both levels.
    if (c.kind == PrimitiveKind::Box || c.kind == PrimitiveKind::Plane) detail = MeshDetail::High;
    const Key key{static_cast<int>(c.kind), static_cast<int>(detail), quantise(c.height), quantise(c.tubeRadius)};
    auto it = meshes_.find(key);
    if (it != meshes_.end()) {
        it->second.lastUsed = frame;
        return it->second;
    }

    const MeshData data = buildPrimitiveMesh(c, detail);
    const GlApi& gl = glApi();
    GpuMesh m;
    // Taken from a counter, since GL may hand a deleted vertex array's name out again.
    m.id = nextId_++;
    m.lastUsed = frame;
    m.indexCount = static_cast<GLsizei>(data.indices.size());
    gl.GenVertexArrays(1, &m.vertexArray);
    gl.BindVertexArray(m.vertexArray);
    gl.GenBuffers(1, &m.vertexBuffer);
    gl.BindBuffer(GL_ARRAY_BUFFER, m.vertexBuffer);
    gl.BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.vertices.size() * sizeof(MeshVertex)),
                  data.vertices.data(), GL_STATIC_DRAW);
    const auto stride = static_cast<GLsizei>(sizeof(MeshVertex));
    gl.EnableVertexAttribArray(0);
    gl.VertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(MeshVertex, position)));
    gl.EnableVertexAttribArray(1);
    gl.VertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(MeshVertex, normal)));
    gl.EnableVertexAttribArray(2);
    gl.VertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(MeshVertex, uv)));
    gl.GenBuffers(1, &m.indexBuffer);
    // The element buffer binding is part of the vertex array's state, so this must happen while
    // the array is bound.
    gl.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.indexBuffer);
    gl.BufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.indices.size() * sizeof(std::uint32_t)),
                  data.indices.data(), GL_STATIC_DRAW);
    // Attributes 0 to 2 have already captured the vertex buffer, so rebinding the array buffer
    // leaves them alone.
    gl.BindBuffer(GL_ARRAY_BUFFER, instances);
    bindInstanceAttributes(0);
    gl.BindVertexArray(0);
    return meshes_.emplace(key, m).first->second;
}

void MeshCache::evictUnused(std::uint64_t frame, std::uint64_t frames) {
    const GlApi& gl = glApi();
    for (auto it = meshes_.begin(); it != meshes_.end();) {
        // Adding instead of subtracting avoids unsigned wrap-around when `lastUsed` is ahead of
        // `frame`. Last used at 100 with a limit of 60, a mesh stays through frame 160 and goes at
        // 161.
        if (frame > it->second.lastUsed + frames) {
            gl.DeleteVertexArrays(1, &it->second.vertexArray);
            gl.DeleteBuffers(1, &it->second.vertexBuffer);
            gl.DeleteBuffers(1, &it->second.indexBuffer);
            it = meshes_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace eng
