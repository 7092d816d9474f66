/*
 * Builds triangle meshes for the procedural shapes at a chosen level of detail. buildPrimitiveMesh
 * sanitizes the sizes, picks the segment counts and hands one MeshWriter to the builder for the
 * shape's kind. The builders add vertices with normals first, then join them by index, and the
 * writer settles the winding from those normals. Several builders may append to one mesh, as the
 * cylinder does with its side and two caps, so those made of rings remember the index of their own
 * first vertex.
 */
#include "engine/graphics/PrimitiveMesh.h"

#include <algorithm>
#include <cmath>

namespace eng {

namespace {

// Segment counts of the round shapes at each level of detail.
struct Segments {
    int slices;        // around the Y axis
    int sphereStacks;  // pole to pole
    int capStacks;     // per capsule hemisphere
    int torusRing;
    int torusTube;
};
// Values follow the field order of Segments. The sphere stacks must stay even, since the sphere
// builder is given half of them per hemisphere.
constexpr Segments kHigh{20, 12, 6, 24, 12};
constexpr Segments kLow{12, 6, 3, 12, 8};
constexpr Segments kMinimal{8, 4, 2, 8, 4};
constexpr Segments kTiny{8, 2, 1, 8, 4};

const Segments& segmentsOf(MeshDetail detail) {
    switch (detail) {
        case MeshDetail::High: return kHigh;
        case MeshDetail::Low: return kLow;
        case MeshDetail::Minimal: return kMinimal;
        case MeshDetail::Tiny: return kTiny;
    }
    return kHigh;
}

class MeshWriter {
public:
    MeshWriter(MeshData& out, const Segments& segments) : seg(segments), out_(out) {}

    const Segments& seg;

    std::uint32_t vertex(const Vec3& p, const Vec3& n, const Vec2& uv) {
        out_.vertices.push_back({p, glm::normalize(n), uv});
        return static_cast<std::uint32_t>(out_.vertices.size() - 1);
    }

    // Adds a triangle wound so that it faces the way its vertex normals point;
    // degenerate triangles (the poles of a sphere) are dropped.
    void triangle(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
        const auto& va = out_.vertices[a];
        const auto& vb = out_.vertices[b];
        const auto& vc = out_.vertices[c];
        const Vec3 ab = vb.position - va.position;
        const Vec3 ac = vc.position - va.position;
        const Vec3 face = glm::cross(ab, ac);
        // The squared cross product equals the two squared edge lengths times the squared sine of
        // the angle at a. The limit is therefore relative: it drops slivers with a sine up to 1e-5
        // whatever the shape's size, and edges of zero length too.
        if (glm::dot(face, face) <= 1e-10f * glm::dot(ab, ab) * glm::dot(ac, ac)) return;
        const Vec3 outward = va.normal + vb.normal + vc.normal;
        // Callers may pass the corners in either order: the summed normals decide, and swapping
        // two corners turns the face round.
        if (glm::dot(face, outward) < 0) std::swap(b, c);
        out_.indices.insert(out_.indices.end(), {a, b, c});
    }

    void quad(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d) {
        triangle(a, b, c);
        triangle(a, c, d);
    }

    // A grid of (columns + 1) x (rows + 1) vertices laid out row by row, starting at `first`.
    void grid(std::uint32_t first, int columns, int rows) {
        const auto stride = static_cast<std::uint32_t>(columns + 1);
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < columns; ++c) {
                // With 20 columns the stride is 21, so row 1, column 2 from first = 0 gives i = 23
                // and the quad 23, 24, 45, 44.
                const std::uint32_t i = first + static_cast<std::uint32_t>(r) * stride + static_cast<std::uint32_t>(c);
                quad(i, i + 1, i + 1 + stride, i + stride);
            }
    }

private:
    MeshData& out_;
};

float angleOf(int i, int n) { return 2 * kPi * static_cast<float>(i) / static_cast<float>(n); }

void buildBox(MeshWriter& w, const Vec3& half) {
    struct Face {
        Vec3 normal, u, v;
    };
    const Face faces[] = {
        {{1, 0, 0}, {0, 0, 1}, {0, 1, 0}},  {{-1, 0, 0}, {0, 0, -1}, {0, 1, 0}},
        {{0, 1, 0}, {1, 0, 0}, {0, 0, 1}},  {{0, -1, 0}, {1, 0, 0}, {0, 0, -1}},
        {{0, 0, 1}, {-1, 0, 0}, {0, 1, 0}}, {{0, 0, -1}, {1, 0, 0}, {0, 1, 0}},
    };
    for (const Face& f : faces) {
        // Multiplying by half picks the extent along each axis: half (1, 2, 3) on the +X face
        // gives centre (1, 0, 0), du (0, 0, 3) and dv (0, 2, 0). Each face has four vertices of
        // its own, which keeps its normal flat and the edges sharp.
        const Vec3 centre = f.normal * half;
        const Vec3 du = f.u * half;
        const Vec3 dv = f.v * half;
        const auto a = w.vertex(centre - du - dv, f.normal, {0, 0});
        const auto b = w.vertex(centre + du - dv, f.normal, {1, 0});
        const auto c = w.vertex(centre + du + dv, f.normal, {1, 1});
        const auto d = w.vertex(centre - du + dv, f.normal, {0, 1});
        w.quad(a, b, c, d);
    }
}

void buildPlane(MeshWriter& w, float halfX, float halfZ) {
    const Vec3 up(0, 1, 0);
    const auto a = w.vertex({-halfX, 0, -halfZ}, up, {0, 0});
    const auto b = w.vertex({halfX, 0, -halfZ}, up, {1, 0});
    const auto c = w.vertex({halfX, 0, halfZ}, up, {1, 1});
    const auto d = w.vertex({-halfX, 0, halfZ}, up, {0, 1});
    w.quad(a, b, c, d);
}

// A flat disc at height y facing `facing` (+1 up, -1 down).
void buildCap(MeshWriter& w, float radius, float y, float facing) {
    const Vec3 n(0, facing, 0);
    const auto centre = w.vertex({0, y, 0}, n, {0.5f, 0.5f});
    std::uint32_t first = 0;
    // The rim repeats its first point at i = slices, so the fan closes without wrapping an index.
    // It shares no vertices with the side, whose normals point elsewhere.
    for (int i = 0; i <= w.seg.slices; ++i) {
        const float a = angleOf(i, w.seg.slices);
        const auto v = w.vertex({radius * std::cos(a), y, radius * std::sin(a)}, n,
                                {0.5f + 0.5f * std::cos(a), 0.5f + 0.5f * std::sin(a)});
        if (i == 0) first = v;
    }
    for (int i = 0; i < w.seg.slices; ++i)
        w.triangle(centre, first + static_cast<std::uint32_t>(i), first + static_cast<std::uint32_t>(i) + 1);
}

// The side of a cylinder or cone: bottom ring of `bottomRadius`, top ring of `topRadius`.
void buildSide(MeshWriter& w, float bottomRadius, float topRadius, float halfHeight) {
    // The outward normal is perpendicular to the slanted edge (dr, 2h).
    const float slope = bottomRadius - topRadius;
    const float height = 2 * halfHeight;
    std::uint32_t start = 0;
    for (int row = 0; row <= 1; ++row) {
        const float r = row == 0 ? bottomRadius : topRadius;
        const float y = row == 0 ? -halfHeight : halfHeight;
        // The last column lies on the first but has u = 1 instead of 0; sharing one column would
        // squeeze the whole texture backwards into the last slice.
        for (int i = 0; i <= w.seg.slices; ++i) {
            // At a cone's tip each column gets its own vertex with the normal of its slice.
            const float a = angleOf(i, w.seg.slices);
            const Vec3 radial(std::cos(a), 0, std::sin(a));
            // For a cone of radius 0.5 and height 1 the edge runs (-0.5, 1) and the normal (1,
            // 0.5), whose dot product is 0. A cylinder has slope 0 and a horizontal normal.
            const Vec3 n = radial * height + Vec3(0, slope, 0);
            const auto v = w.vertex(radial * r + Vec3(0, y, 0), n,
                                    {static_cast<float>(i) / w.seg.slices, static_cast<float>(row)});
            if (row == 0 && i == 0) start = v;
        }
    }
    // At a cone's tip the two top corners of each quad coincide, so one of its two triangles is
    // dropped.
    w.grid(start, w.seg.slices, 1);
}

void buildCylinder(MeshWriter& w, float radius, float halfHeight) {
    buildSide(w, radius, radius, halfHeight);
    buildCap(w, radius, halfHeight, 1);
    buildCap(w, radius, -halfHeight, -1);
}

void buildCone(MeshWriter& w, float radius, float halfHeight) {
    buildSide(w, radius, 0, halfHeight);
    buildCap(w, radius, -halfHeight, -1);
}

// A sphere whose upper half is lifted by `lift` and lower half lowered by it:
// lift = 0 is a sphere, lift > 0 a capsule with a straight middle band.
void buildRounded(MeshWriter& w, float radius, float lift, int stacksPerHalf) {
    const int stacks = stacksPerHalf * 2;
    const float total = 2 * (radius + lift);
    std::uint32_t start = 0;
    for (int s = 0; s <= stacks + (lift > 0 ? 1 : 0); ++s) {
        // With a straight band the equator ring appears twice, once per half.
        const bool upper = lift > 0 ? s > stacksPerHalf : s >= stacksPerHalf;
        // With 2 stacks per half and a lift, s runs from 0 to 5 over the ring indices 0, 1, 2, 2,
        // 3, 4. Both middle rings have phi = 0, one at -lift and one at +lift, and the strip
        // between them is the straight band.
        const int ringIndex = (lift > 0 && s > stacksPerHalf) ? s - 1 : s;
        const float phi = kPi * static_cast<float>(ringIndex) / static_cast<float>(stacks) - kPi / 2;  // -90..90
        const float y = radius * std::sin(phi) + (upper ? lift : -lift);
        const float ring = radius * std::cos(phi);
        for (int i = 0; i <= w.seg.slices; ++i) {
            const float a = angleOf(i, w.seg.slices);
            const Vec3 n(std::cos(phi) * std::cos(a), std::sin(phi), std::cos(phi) * std::sin(a));
            const auto v = w.vertex({ring * std::cos(a), y, ring * std::sin(a)}, n,
                                    {static_cast<float>(i) / w.seg.slices, (y + total / 2) / total});
            if (s == 0 && i == 0) start = v;
        }
    }
    w.grid(start, w.seg.slices, stacks + (lift > 0 ? 1 : 0));
}

void buildTorus(MeshWriter& w, float ringRadius, float tubeRadius) {
    std::uint32_t start = 0;
    for (int t = 0; t <= w.seg.torusTube; ++t) {
        const float v = angleOf(t, w.seg.torusTube);
        for (int i = 0; i <= w.seg.torusRing; ++i) {
            const float u = angleOf(i, w.seg.torusRing);
            const Vec3 n(std::cos(v) * std::cos(u), std::sin(v), std::cos(v) * std::sin(u));
            // Distance from the Y axis: ring radius 0.5 and tube radius 0.2 give 0.7 on the
            // outside (v = 0) and 0.3 on the inside (v = pi).
            const float r = ringRadius + tubeRadius * std::cos(v);
            const auto idx = w.vertex({r * std::cos(u), tubeRadius * std::sin(v), r * std::sin(u)}, n,
                                      {static_cast<float>(i) / w.seg.torusRing, static_cast<float>(t) / w.seg.torusTube});
            if (t == 0 && i == 0) start = idx;
        }
    }
    // Both loops include their end angle, so there is a texture seam in each direction: 25 x 13
    // vertices at High.
    w.grid(start, w.seg.torusRing, w.seg.torusTube);
}

}  // namespace

MeshData buildPrimitiveMesh(const PrimitiveShape& requested, MeshDetail detail) {
    const PrimitiveShape s = requested.sanitized();
    MeshData mesh;
    MeshWriter w(mesh, segmentsOf(detail));
    switch (s.kind) {
        case PrimitiveKind::Box: buildBox(w, s.size * 0.5f); break;
        case PrimitiveKind::Plane: buildPlane(w, s.size.x * 0.5f, s.size.z * 0.5f); break;
        case PrimitiveKind::Cylinder: buildCylinder(w, s.radius, s.height * 0.5f); break;
        case PrimitiveKind::Cone: buildCone(w, s.radius, s.height * 0.5f); break;
        case PrimitiveKind::Sphere: buildRounded(w, s.radius, 0, w.seg.sphereStacks / 2); break;
        case PrimitiveKind::Capsule:
            // A height below two radii leaves no room for a band: the lift becomes 0 and the
            // capsule a sphere, matching halfExtents.
            buildRounded(w, s.radius, std::max(0.0f, s.height * 0.5f - s.radius), w.seg.capStacks);
            break;
        case PrimitiveKind::Torus: buildTorus(w, s.radius, s.tubeRadius); break;
    }
    return mesh;
}

}  // namespace eng
