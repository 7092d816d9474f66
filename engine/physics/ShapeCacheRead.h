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

inline bool ShapeCache::current(const Collider& c, const Transform& t) const {
    return valid_ && version_ == t.poseVersion() &&
           shape_cache::sameFields(local_, shape_cache::localShapeOf(c));
}

inline bool ShapeCache::read(const Collider& c, const Transform& t, WorldShape& shape, Bounds& box) {
    return read(c, t, shape.center, shape, box);
}

inline bool ShapeCache::read(const Collider& c, const Transform& t, Vec3& center, WorldShape& shape, Bounds& box) {
    const LocalShape local = shape_cache::localShapeOf(c);
    const bool sameLocal = valid_ && shape_cache::sameFields(local_, local);
    const std::uint64_t version = t.poseVersion();
    if (sameLocal && version_ == version) return false;
    version_ = version;
    valid_ = true;

    if (!t.parent()) {
        // Without a parent the columns come from the local rotation and scale alone.
        if (sameLocal && root_ && shape_cache::sameBits(rotation_, t.localRotation()) &&
            shape_cache::sameBits(scale_, t.localScale())) {
            // Vec3(m * Vec4(center, 1)) with glm's sums in glm's order, so the bits agree.
            center = centerXY_ + (centerZ_ + t.localPosition() * 1.0f);
            box = WorldShape::around(center, extent_);
            return true;
        }
        local_ = local;
        root_ = true;
        rotation_ = t.localRotation();
        scale_ = t.localScale();
        build(shape_cache::rootMatrix(rotation_, scale_, t.localPosition()), center, shape, box);
        return true;
    }
    // Under a parent they come out of the whole chain: compare them.
    const Mat4 m = worldMatrixOf(t);
    root_ = false;
    if (sameLocal && shape_cache::sameBits(column_[0], m[0]) && shape_cache::sameBits(column_[1], m[1]) &&
        shape_cache::sameBits(column_[2], m[2])) {
        center = Vec3(m * Vec4(local.center, 1));
        box = WorldShape::around(center, extent_);
        return true;
    }
    local_ = local;
    build(m, center, shape, box);
    return true;
}

}  // namespace eng
