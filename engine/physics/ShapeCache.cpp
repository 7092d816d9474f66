#include "engine/physics/ShapeCache.h"

#include <cstring>

#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"

namespace eng {

namespace {

template <class T>
bool sameBits(const T& a, const T& b) {
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}

// Rotation and scale of a transform without a parent, as worldMatrixOf builds them.
Mat4 rootMatrix(const Quat& rotation, const Vec3& scale, const Vec3& position) {
    Mat4 m = glm::mat4_cast(rotation);
    m[0] *= scale.x;
    m[1] *= scale.y;
    m[2] *= scale.z;
    m[3] = Vec4(position, 1);
    return m;
}

}  // namespace

Mat4 worldMatrixOf(const Transform& t) {
    const Mat4 m = rootMatrix(t.localRotation(), t.localScale(), t.localPosition());
    return t.parent() ? worldMatrixOf(*t.parent()) * m : m;
}

bool ShapeCache::read(const Collider& c, WorldShape& shape, Bounds& box) {
    const Transform& t = c.transform();
    const LocalShape local = c.localShape();
    const bool sameLocal = valid_ && local_.sameBits(local);
    if (sameLocal && version_ == t.poseVersion()) return false;
    version_ = t.poseVersion();
    local_ = local;

    Mat4 m;
    bool sameColumns;
    if (!t.parent()) {
        sameColumns = sameLocal && root_ && sameBits(rotation_, t.localRotation()) && sameBits(scale_, t.localScale());
        if (sameColumns) m = Mat4(column_[0], column_[1], column_[2], Vec4(t.localPosition(), 1));
        else m = rootMatrix(t.localRotation(), t.localScale(), t.localPosition());
        root_ = true;
        rotation_ = t.localRotation();
        scale_ = t.localScale();
    } else {
        m = worldMatrixOf(t);
        sameColumns = sameLocal && sameBits(column_[0], m[0]) && sameBits(column_[1], m[1]) &&
                      sameBits(column_[2], m[2]);
        root_ = false;
    }
    if (sameColumns) {  // moved only: axes, sizes and extent stand
        shape.center = Vec3(m * Vec4(local.center, 1));
        box = shape.around(extent_);
    } else {
        build(m, shape, box);
    }
    valid_ = true;
    return true;
}

void ShapeCache::build(const Mat4& m, WorldShape& shape, Bounds& box) {
    shape = WorldShape::of(m, local_);
    extent_ = shape.extent();
    box = shape.around(extent_);
    for (int i = 0; i < 3; ++i) column_[i] = m[i];
}

}  // namespace eng
