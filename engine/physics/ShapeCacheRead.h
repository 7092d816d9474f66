#pragma once
// ShapeCache's per-step reads, inline for the physics step's loop over the
// moving colliders (a call per collider and step showed in its profile).
#include <cstring>

#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ShapeCache.h"
#include "engine/physics/SphereCollider.h"

namespace eng {

namespace shape_cache {

template <class T>
inline bool sameBits(const T& a, const T& b) {
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}

// Rotation and scale of a transform without a parent, as worldMatrixOf builds them.
inline Mat4 rootMatrix(const Quat& rotation, const Vec3& scale, const Vec3& position) {
    Mat4 m = glm::mat4_cast(rotation);
    m[0] *= scale.x;
    m[1] *= scale.y;
    m[2] *= scale.z;
    m[3] = Vec4(position, 1);
    return m;
}

// LocalShape::sameBits, one field at a time: the fresh shape was just stored field
// by field, and wider loads spanning two of those stores would have to wait
// for them to reach the cache (a store-forwarding stall on every read).
inline bool sameFields(const LocalShape& a, const LocalShape& b) {
    return sameBits(a.center.x, b.center.x) && sameBits(a.center.y, b.center.y) && sameBits(a.center.z, b.center.z) &&
           sameBits(a.size.x, b.size.x) && sameBits(a.size.y, b.size.y) && sameBits(a.size.z, b.size.z) &&
           sameBits(a.radius, b.radius) && a.kind == b.kind;
}

// c.localShape() without the virtual call, which would hand the fields over
// through memory: the step reads every moving collider at every step. Both
// subclasses are final, so these calls are direct and inline.
inline LocalShape localShapeOf(const Collider& c) {
    switch (c.kind()) {
        case WorldShape::Kind::Box: return static_cast<const BoxCollider&>(c).localShape();
        case WorldShape::Kind::Sphere: return static_cast<const SphereCollider&>(c).localShape();
    }
    return c.localShape();
}

}  // namespace shape_cache

// valid_ && sameFields(local_, localShapeOf(c)), reading the fields in place. A
// kept box has radius 0 and a kept sphere size 0, as their localShape() gives them,
// so the kind and the subclass's own fields settle it.
inline bool ShapeCache::sameLocal(const Collider& c) const {
    using shape_cache::sameBits;
    if (!valid_ || c.kind() != local_.kind || !sameBits(c.center.x, local_.center.x) ||
        !sameBits(c.center.y, local_.center.y) || !sameBits(c.center.z, local_.center.z))
        return false;
    switch (c.kind()) {
        case WorldShape::Kind::Box: {
            const Vec3& size = static_cast<const BoxCollider&>(c).size;
            return sameBits(size.x, local_.size.x) && sameBits(size.y, local_.size.y) && sameBits(size.z, local_.size.z);
        }
        case WorldShape::Kind::Sphere: return sameBits(static_cast<const SphereCollider&>(c).radius, local_.radius);
    }
    return shape_cache::sameFields(local_, c.localShape());
}

inline bool ShapeCache::current(const Collider& c, const Transform& t) const {
    return valid_ && version_ == t.poseVersion() && sameLocal(c);
}

inline bool ShapeCache::read(const Collider& c, const Transform& t, WorldShape& shape, Bounds& box) {
    return read(c, t, shape.center, shape, box);
}

// A moving root collider whose fields, rotation and scale stay: the fields are
// compared where they stand, without building a LocalShape on the way (its
// stores and reloads were most of a read), the rotation and scale are known to
// stay by the transform's turn count, and only the centre and bounds move.
// Anything else takes the general read, which compares the rotation and scale
// themselves, so a write of the same turn gives the same bits. Movers are read at
// every step, far more often than once in 2^32 turns.
inline bool ShapeCache::read(const Collider& c, const Transform& t, Vec3& center, WorldShape& shape, Bounds& box) {
    if (sameLocal(c)) {
        const std::uint64_t version = t.poseVersion();
        if (version_ == version) return false;
        if (!t.parent() && root_ && turns_ == t.turnCount()) {
            version_ = version;
            moveRoot(t, center, box);
            return true;
        }
        return readMoved(t, version, center, shape, box);
    }
    return readInFull(c, t, center, shape, box);
}

inline void ShapeCache::moveRoot(const Transform& t, Vec3& center, Bounds& box) const {
    // Vec3(m * Vec4(center, 1)) with glm's sums in glm's order, so the bits agree.
    center = centerXY_ + (centerZ_ + t.localPosition() * 1.0f);
    box = WorldShape::around(center, extent_);
}

}  // namespace eng
