/*
 * Builds meshes for the primitive shapes at several detail levels and checks their geometry by
 * measurement instead of against stored data. The tests walk the index list three at a time,
 * comparing extents, normals and triangle winding with what the shape itself reports or what
 * follows from its symmetry. One table of sample shapes feeds the first three tests, while the
 * last two set up their own sphere and a capsule with unusable sizes.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/graphics/PrimitiveMesh.h"

using namespace eng;

namespace {

struct Case {
    const char* name;
    PrimitiveShape shape;
};

// One set of dimensions serves all kinds. The three size values differ, so a builder that swapped
// two axes would miss the expected extents.
std::vector<Case> cases() {
    auto make = [](PrimitiveKind kind) {
        PrimitiveShape s;
        s.kind = kind;
        s.size = {2, 0.5f, 3};
        s.radius = 0.7f;
        s.height = 2.5f;
        s.tubeRadius = 0.25f;
        return s;
    };
    return {{"box", make(PrimitiveKind::Box)},         {"cylinder", make(PrimitiveKind::Cylinder)},
            {"cone", make(PrimitiveKind::Cone)},       {"sphere", make(PrimitiveKind::Sphere)},
            {"torus", make(PrimitiveKind::Torus)},     {"capsule", make(PrimitiveKind::Capsule)},
            {"plane", make(PrimitiveKind::Plane)}};
}

}  // namespace

// Runs each sample shape at each of four detail levels, so coarse meshes are held to the same
// limits as fine ones.
TEST(PrimitiveMesh, EveryShapeFitsItsExtentsWithUnitNormalsAndOutwardTriangles) {
    for (const MeshDetail detail : {MeshDetail::High, MeshDetail::Low, MeshDetail::Minimal, MeshDetail::Tiny}) {
        for (const Case& c : cases()) {
            SCOPED_TRACE(std::string(c.name) + " detail " + std::to_string(static_cast<int>(detail)));
            const MeshData mesh = buildPrimitiveMesh(c.shape, detail);
            ASSERT_FALSE(mesh.indices.empty());
            ASSERT_EQ(mesh.indices.size() % 3, 0u);

            // The bounds start inside out, so the first vertex replaces both of them.
            Vec3 lo(1e9f), hi(-1e9f);
            for (const MeshVertex& v : mesh.vertices) {
                EXPECT_NEAR(glm::length(v.normal), 1, 1e-4f);
                lo = glm::min(lo, v.position);
                hi = glm::max(hi, v.position);
            }
            // Meshes are centred on the origin: a box of size 2, 0.5, 3 must reach from -1 to 1,
            // -0.25 to 0.25 and -1.5 to 1.5. A coarse round shape must still put vertices at its
            // extremes, since the tolerance is the same at every level.
            const Vec3 half = c.shape.halfExtents();
            for (int axis = 0; axis < 3; ++axis) {
                EXPECT_NEAR(hi[axis], half[axis], 1e-3f) << "axis " << axis;
                EXPECT_NEAR(lo[axis], -half[axis], 1e-3f) << "axis " << axis;
            }

            for (std::size_t i = 0; i < mesh.indices.size(); i += 3) {
                const MeshVertex& a = mesh.vertices[mesh.indices[i]];
                const MeshVertex& b = mesh.vertices[mesh.indices[i + 1]];
                const MeshVertex& d = mesh.vertices[mesh.indices[i + 2]];
                // The cross product of two edges follows the winding order. It must agree with the
                // vertex normals, and as the comparison is strict, a triangle without area fails
                // too.
                const Vec3 face = glm::cross(b.position - a.position, d.position - a.position);
                ASSERT_GT(glm::dot(face, a.normal + b.normal + d.normal), 0) << "triangle " << i / 3;
            }
        }
    }
}

// Compares index counts, three per triangle. Flat-sided shapes gain nothing from more segments and
// must stay the same at all levels.
TEST(PrimitiveMesh, LowerDetailHasFewerTrianglesForRoundShapesOnly) {
    for (const Case& c : cases()) {
        SCOPED_TRACE(c.name);
        const auto high = buildPrimitiveMesh(c.shape, MeshDetail::High).indices.size();
        const auto low = buildPrimitiveMesh(c.shape, MeshDetail::Low).indices.size();
        const auto minimal = buildPrimitiveMesh(c.shape, MeshDetail::Minimal).indices.size();
        const auto tiny = buildPrimitiveMesh(c.shape, MeshDetail::Tiny).indices.size();
        if (c.shape.kind == PrimitiveKind::Box || c.shape.kind == PrimitiveKind::Plane) {
            EXPECT_EQ(low, high);
            EXPECT_EQ(minimal, high);
            EXPECT_EQ(tiny, high);
        } else {
            EXPECT_LT(low, high);
            EXPECT_LT(minimal, low);
            // Only rounded ends have rings to drop; the other outlines are already minimal.
            const bool rounded = c.shape.kind == PrimitiveKind::Sphere || c.shape.kind == PrimitiveKind::Capsule;
            if (rounded) EXPECT_LT(tiny, minimal);
            else EXPECT_EQ(tiny, minimal);
        }
    }
}

TEST(PrimitiveMesh, ConvexShapesFaceAwayFromTheirCentre) {
    for (const Case& c : cases()) {
        // A torus has faces around its hole that look towards the centre, and a flat plane through
        // the centre gives zero, so the test below would not hold for them.
        if (c.shape.kind == PrimitiveKind::Torus || c.shape.kind == PrimitiveKind::Plane) continue;
        SCOPED_TRACE(c.name);
        const MeshData mesh = buildPrimitiveMesh(c.shape);
        for (std::size_t i = 0; i < mesh.indices.size(); i += 3) {
            const Vec3 a = mesh.vertices[mesh.indices[i]].position;
            const Vec3 b = mesh.vertices[mesh.indices[i + 1]].position;
            const Vec3 d = mesh.vertices[mesh.indices[i + 2]].position;
            const Vec3 centroid = (a + b + d) / 3.0f;
            // With the mesh centred on the origin, the centroid itself is the outward direction.
            // This checks the winding without relying on the stored normals, so normals and
            // winding that are both reversed are still caught.
            ASSERT_GT(glm::dot(glm::cross(b - a, d - a), centroid), 0) << "triangle " << i / 3;
        }
    }
}

// If each normal depends on position alone, vertices at the same place agree whichever face they
// belong to, and shading shows no seams.
TEST(PrimitiveMesh, SmoothShapesShareNormalsAcrossNeighbouringFaces) {
    PrimitiveShape sphere;
    sphere.kind = PrimitiveKind::Sphere;
    const MeshData mesh = buildPrimitiveMesh(sphere);
    // Every vertex normal of a sphere points along its position.
    for (const MeshVertex& v : mesh.vertices)
        EXPECT_NEAR(glm::dot(v.normal, glm::normalize(v.position)), 1, 1e-4f);
}

// A negative radius and zero height invite zero-length vectors, which turn into NaN when
// normalised; the finite checks look for that.
TEST(PrimitiveMesh, NonsenseSizesStillBuildAMesh) {
    PrimitiveShape s;
    s.kind = PrimitiveKind::Capsule;
    s.radius = -1;
    s.height = 0;
    const MeshData mesh = buildPrimitiveMesh(s);
    EXPECT_FALSE(mesh.vertices.empty());
    for (const MeshVertex& v : mesh.vertices) EXPECT_TRUE(std::isfinite(v.position.x) && std::isfinite(v.normal.y));
}
