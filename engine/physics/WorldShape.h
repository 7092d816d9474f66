#pragma once
// Collision volumes in world space and the exact tests between them.
// - boxes are oriented: a centre, three unit axes and the half extents along them;
// - a parent scale that skews a box is approximated by the box's scaled axes;
// - touching counts as overlapping, so a body resting on a trigger's face is inside it.
#include <cmath>
#include <cstdint>
#include <cstring>
#include <optional>

#include "engine/math/Bounds.h"
#include "engine/math/Math.h"

namespace eng {

struct LocalShape;

struct WorldShape {
    enum class Kind : std::uint8_t { Box, Sphere };

    Kind kind = Kind::Box;
    Vec3 center{0};                                    // world position of the volume's centre
    Vec3 axis[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};  // box: unit axes in world space
    Vec3 half{0};                                      // box: half extents along the axes, metres
    float radius = 0;                                  // sphere: metres

    // A box of `size` around `localCenter`, both in the object's space.
    static WorldShape box(const Mat4& localToWorld, const Vec3& localCenter, const Vec3& size);
    // A sphere scaled by the largest axis scale of the object, so it stays round.
    static WorldShape sphere(const Mat4& localToWorld, const Vec3& localCenter, float radius);
    // The box or sphere `local` describes.
    static WorldShape of(const Mat4& localToWorld, const LocalShape& local);

    Bounds bounds() const { return around(extent()); }
    Vec3 extent() const;  // half the size of bounds(), which depends on the axes and sizes only
    Bounds around(const Vec3& extent) const { return around(center, extent); }
    static Bounds around(const Vec3& center, const Vec3& extent) { return {center - extent, center + extent}; }
    // A box on the world's own axes, bit for bit, with finite half extents (gates,
    // unturned cakes): two of them meet as alignedBoxesOverlap says.
    bool onWorldAxes() const;
};

// A collider's volume in its object's space, as its fields give it.
struct LocalShape {
    Vec3 center{0};    // metres
    Vec3 size{0};      // box: edge lengths, metres
    float radius = 0;  // sphere: metres
    WorldShape::Kind kind = WorldShape::Kind::Box;
    std::uint8_t unused[3] = {};  // zero, so that sameBits can compare every byte

    // Equal to the last bit, so that a shape built from either is the same.
    bool sameBits(const LocalShape& o) const { return std::memcmp(this, &o, sizeof(LocalShape)) == 0; }
};
static_assert(sizeof(LocalShape) == 32, "LocalShape has no padding for sameBits to trip on");

bool overlaps(const WorldShape& a, const WorldShape& b);
inline bool alignedHalvesMeet(const Vec3& d, const Vec3& halfA, const Vec3& halfB);
// The full separating axis test of two boxes, with no shortcut: what overlaps()
// answers for any two boxes, only slower.
bool boxesOverlapBySeparatingAxes(const WorldShape& a, const WorldShape& b);

// overlaps() for two boxes onWorldAxes(), in three comparisons. Every axis of the
// full test is then a world axis (or none): its dot products pick one component
// and its reaches one half extent, so it compares the very same values. Only for
// finite ones: an infinite term times 0 is NaN, which the full test reads as no
// separation.
inline bool alignedBoxesOverlap(const WorldShape& a, const WorldShape& b) {
    const Vec3 d = b.center - a.center;
    if (!(std::isfinite(d.x) && std::isfinite(d.y) && std::isfinite(d.z))) return overlaps(a, b);
    return alignedHalvesMeet(d, a.half, b.half);
}
// The three comparisons, given the offset between the centres (finite) and the half extents.
inline bool alignedHalvesMeet(const Vec3& d, const Vec3& halfA, const Vec3& halfB) {
    return !(std::abs(d.x) > halfA.x + halfB.x) && !(std::abs(d.y) > halfA.y + halfB.y) &&
           !(std::abs(d.z) > halfA.z + halfB.z);
}

struct RayHit {
    float distance = 0;  // metres along the ray
    Vec3 normal{0};      // surface normal at the hit, pointing back at the ray
};

// First hit of a ray with `unitDirection` within `maxDistance`. A ray that starts
// inside the volume does not report it, so a check cast from inside a body's own
// volume finds what lies beyond.
std::optional<RayHit> intersectRay(const WorldShape& shape, const Vec3& origin, const Vec3& unitDirection,
                                   float maxDistance);

}  // namespace eng
