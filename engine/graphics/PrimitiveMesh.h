#pragma once
// Triangle meshes for the procedural shapes. Curved surfaces get smooth
// per-vertex normals, flat faces (box sides, caps, the plane) their face
// normal. Triangles wind counter-clockwise seen from outside: the cross
// product (b - a) x (c - a) of each triangle points out of the surface.
#include <cstdint>
#include <vector>

#include "engine/graphics/Primitive.h"

namespace eng {

struct MeshVertex {
    Vec3 position;
    Vec3 normal;  // unit length
    Vec2 uv;      // 0..1; v = 0 at the bottom
};

struct MeshData {
    std::vector<MeshVertex> vertices;
    std::vector<std::uint32_t> indices;  // three per triangle
};

// Fewer segments around round shapes for shapes that cover fewer pixels;
// boxes and planes are the same at every level. Tiny keeps the minimal
// outline but rounds spheres and capsule ends with a single ring between
// equator and pole: for specks of a few pixels, where no facet shows.
enum class MeshDetail { High, Low, Minimal, Tiny };

MeshData buildPrimitiveMesh(const PrimitiveShape& shape, MeshDetail detail = MeshDetail::High);

}  // namespace eng
